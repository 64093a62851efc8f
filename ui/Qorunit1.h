// REVEvader's main window. How the program is put together, room by room
// and from the file to the screen: the Architecture section of README.md.
#pragma once

#include "EntryListModel.h"
#include "platform/EventBinding.h"
#include "selection/AreaTable.h"
#include "ui_Qorunit1.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    const EntryList& Entries() const { return items_->Entries(); }

    // Replaces the entries by the records of the file.
    void ReadBbsList(const QString& fileName);

    // The handlers, published by name for the form's event data.
    void FormCreate(QObject* sender);
    void FormDestroy(QObject* sender);
    void FormActivate(QObject* sender);
    void Bestand1Click(QObject* sender);
    void Openen1Click(QObject* sender);
    void Herladen1Click(QObject* sender);
    void Afsluiten1Click(QObject* sender);
    void Selecteren1Click(QObject* sender);
    void Basisgebied1Click(QObject* sender);
    void Kenrwoord1Click(QObject* sender);
    void Info1Click(QObject* sender);
    void ListBox1DblClick(QObject* sender);

    // The lines of Basis.trf; made by FormCreate, released by FormDestroy.
    std::unique_ptr<::AreaTable> AreaTable;
    // The list file last opened through Openen; decides whether Herladen is
    // available.
    QString ListFileName;

  private:
    // The code page of the list read last, and a text of it as the screen
    // shows it. Typed text is compared with the list in the same page.
    CodePage ListPage() const { return Entries().Page(); }
    QString ListText(std::string_view bytes) const;
    // Typed text as bytes of the list's page, or none when the page lacks
    // one of its characters: such a character stands in no entry, and its
    // stand-in "?" must not match the question marks that do.
    std::optional<String255> ListBytes(const QString& typed) const;

    void ShowCount();
    // The detail area: the panels and the connection lines of the selected
    // entry, or nothing when none is selected.
    void ShowDetails();
    void ShowConnectionLines(const QStringList& lines);
    // Selects the first entry after a change of the list, on a list that
    // has the keys.
    void SelectFirst();
    // Ctrl+F asks for a text and finds the next entry that holds it; F3
    // finds the next for the same text, or asks first. Neither narrows.
    void FindClick();
    void FindNextClick();
    void FindNext();
    // Narrows the entries with select while the list box is hidden.
    template <class Select> void RunSelection(Select&& select);

    EntryListModel* items_;
    // While a selection runs, the details wait for its end.
    bool detailsHeld_ = false;
    // The text to find, as typed last.
    QString findText_;
    std::unique_ptr<EventBinding> binding_;
};

extern TMainForm* MainForm;
