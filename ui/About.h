// The About dialog component: a non-visual component on the main window
// whose published texts fill a fresh About box on every Execute.
#pragma once

#include "platform/CommonDialog.h"
#include "text/ShortString.h"

#include <QString>

#include <cstdint>

class TAboutDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(TLanguage Language READ Language WRITE SetLanguage)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString ProductName READ ProductName WRITE SetProductName)
    Q_PROPERTY(QString Comments READ Comments WRITE SetComments)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(QString Copyright READ Copyright WRITE SetCopyright)

  public:
    enum TLanguage : std::uint8_t { Dutch = 0, English = 1 };
    Q_ENUM(TLanguage)

    explicit TAboutDialog(QWidget* parent = nullptr)
        : TCommonDialog(parent)
    {
    }

    // Builds, fills and shows an About box; true when it was closed with OK.
    bool Execute();

    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language) { language_ = language; }

    // The texts are held as bytes of the screen's code page; a longer text
    // keeps its first 255 characters.
    QString Caption() const;
    void SetCaption(const QString& text);
    QString ProductName() const;
    void SetProductName(const QString& text);
    QString Comments() const;
    void SetComments(const QString& text);
    QString Version() const;
    void SetVersion(const QString& text);
    QString Copyright() const;
    void SetCopyright(const QString& text);

  private:
    TLanguage language_ = Dutch;
    String255 productName_;
    String255 comments_;
    String255 version_;
    String255 copyright_;
    String255 caption_;
};
