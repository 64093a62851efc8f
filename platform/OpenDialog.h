// The file-open dialog: a default name, one filter, and a name that
// changes only when the user confirms. A pattern typed as the name filters
// the listing instead of being confirmed; patterns match the case of
// letters loosely, so "*.lst" lists ".LST" files too.
#pragma once

#include "CommonDialog.h"

#include <QString>

class TOpenDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)

  public:
    explicit TOpenDialog(QWidget* parent = nullptr)
        : TCommonDialog(parent)
    {
    }

    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }

    // "Shown text|pattern", as one choice.
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }

    // Shows the dialog modally over the form; true when a name was confirmed.
    bool Execute();

  private:
    QString fileName_;
    QString filter_;
};

// Qt's file dialog saves its folder history, view mode and layout into the
// user's settings file as it closes, and that history tells which lists
// were looked at. The program writes no file: this points the user
// settings of this process below /dev/null, where nothing can be created,
// not even by root, so the dialog starts fresh and saves nowhere. It also
// keeps Qt from making the desktop's own dialog beside each one (GTK's, on
// GNOME, even though it is never shown), which creates GTK's bookmark,
// recent-file and settings files. Call once at start-up, before the first
// dialog.
void KeepFileDialogOffDisk();
