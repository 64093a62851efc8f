#include "Qorunit1.h"

#include "FormFrame.h"
#include "Infodlg.h"
#include "entries/DisplayTexts.h"
#include "platform/CodePageText.h"
#include "platform/ErrorReport.h"
#include "platform/InputQuery.h"
#include "platform/ReadingWindow.h"
#include "platform/WhenFirstShown.h"
#include "platform/WindowRoom.h"
#include "reader/BbsReader.h"
#include "selection/AreaSelection.h"
#include "selection/FindEntry.h"
#include "selection/KeywordSelection.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QShortcut>

// Stays null until the creator of the window assigns it; the constructor does not.
TMainForm* MainForm = nullptr;

namespace {

std::string HostPath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// A value panel's text: a blank, then the value.
QString Panel(std::string_view value, CodePage page)
{
    return ToScreen(Join(" ", value), page);
}

// The list hidden and the label beneath it shown, and the other way round
// again however the selection ends: hidden is then also what a screen
// reader is told of the label.
class HiddenWhileSelecting {
  public:
    HiddenWhileSelecting(QWidget* list, QWidget* beneath)
        : list_(list)
        , beneath_(beneath)
    {
        list_->hide();
        beneath_->show();
        // Paint the label the list uncovers before the work starts; the
        // rest of the window is painted once, when it ends.
        list_->parentWidget()->repaint(list_->geometry());
    }
    ~HiddenWhileSelecting()
    {
        beneath_->hide();
        list_->show();
    }
    HiddenWhileSelecting(const HiddenWhileSelecting&) = delete;
    HiddenWhileSelecting& operator=(const HiddenWhileSelecting&) = delete;

  private:
    QWidget* list_;
    QWidget* beneath_;
};

// Gives the keys back to the list as a command ends, however it ends: the
// menu bar, left in its keyboard mode by Alt and Escape, would keep them.
class KeysBackTo {
  public:
    explicit KeysBackTo(QWidget* list)
        : list_(list)
    {
    }
    // Handlers declare this object first, so it is destroyed last: after the dialogs have closed
    // and RunSelection has shown the list again.
    ~KeysBackTo() { list_->setFocus(); }
    KeysBackTo(const KeysBackTo&) = delete;
    KeysBackTo& operator=(const KeysBackTo&) = delete;

  private:
    QWidget* list_;
};

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setupUi(this);
    items_ = new EntryListModel(this);
    ListBox1->setModel(items_);
    SetMainFrame(this);
    binding_ = std::make_unique<EventBinding>(this, this,
        std::initializer_list<Published<TMainForm>> {
            { "FormCreate", &TMainForm::FormCreate },
            { "FormDestroy", &TMainForm::FormDestroy },
            { "FormActivate", &TMainForm::FormActivate },
            { "Bestand1Click", &TMainForm::Bestand1Click },
            { "Openen1Click", &TMainForm::Openen1Click },
            { "Herladen1Click", &TMainForm::Herladen1Click },
            { "Afsluiten1Click", &TMainForm::Afsluiten1Click },
            { "Selecteren1Click", &TMainForm::Selecteren1Click },
            { "Basisgebied1Click", &TMainForm::Basisgebied1Click },
            { "Kenrwoord1Click", &TMainForm::Kenrwoord1Click },
            { "Info1Click", &TMainForm::Info1Click },
            { "ListBox1DblClick", &TMainForm::ListBox1DblClick },
        });
    new WhenFirstShown(this, [this] { binding_->Fire(this, "OnActivate"); });
    // The details go with the selection, whoever moves it; a changed list
    // has no entry selected, also when the change failed.
    connect(ListBox1, &TListBox::ItemIndexChanged, this, [this] {
        if (!detailsHeld_)
            Guarded([this] { ShowDetails(); });
    });
    // Beside the menu, whose items are fixed.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
        [this] { Guarded([this] { FindClick(); }); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
        [this] { Guarded([this] { FindNextClick(); }); });
    ListBox1->setFocus();
    binding_->Fire(this, "OnCreate");
}

TMainForm::~TMainForm()
{
    // Fired from the destructor's body, while binding_, the model and the widgets still exist; the
    // members go only after it.
    binding_->Fire(this, "OnDestroy");
}

QString TMainForm::ListText(std::string_view bytes) const
{
    return ToScreen(bytes, ListPage());
}

std::optional<String255> TMainForm::ListBytes(const QString& typed) const
{
    if (!FitsCodePage(typed, ListPage()))
        return std::nullopt;
    return FromScreen(typed, ListPage());
}

void TMainForm::ShowCount()
{
    Status->setText(ToScreen(CountStatusText(Entries().Count())));
}

void TMainForm::ReadBbsList(const QString& fileName)
{
    ReadingWindow window(Status);
    items_->Change([&](EntryList& entries) { ::ReadBbsList(entries, HostPath(fileName), window); });
}

void TMainForm::FormCreate(QObject*)
{
    AreaTable = std::make_unique<::AreaTable>();
    // A table too large for the memory runs out before the window does.
    RunCoreWork(
        [this] { AreaTable->LoadFromFile(HostPath(QCoreApplication::applicationDirPath() + "/Basis.trf")); });
}

void TMainForm::FormDestroy(QObject*)
{
    // Handlers test the pointer before they use it, as it is null from here on.
    AreaTable.reset();
}

void TMainForm::FormActivate(QObject*)
{
    ShowCount();
}

void TMainForm::Bestand1Click(QObject*)
{
    Herladen1->setEnabled(!ListFileName.isEmpty());
}

void TMainForm::Openen1Click(QObject*)
{
    KeysBackTo keys(ListBox1);
    if (!OpenDialog1->Execute())
        return;
    ReadBbsList(OpenDialog1->FileName());
    // Stored only once the read has returned: if the first read throws, the name stays empty and
    // Herladen stays disabled.
    ListFileName = OpenDialog1->FileName();
    SelectFirst();
}

void TMainForm::Herladen1Click(QObject*)
{
    KeysBackTo keys(ListBox1);
    ReadBbsList(OpenDialog1->FileName());
    SelectFirst();
}

void TMainForm::Afsluiten1Click(QObject*)
{
    close();
}

void TMainForm::Selecteren1Click(QObject*)
{
    bool any = Entries().Count() > 0;
    // Narrowing by area also needs lines to look codes up in: with entries but an empty table,
    // only the keyword command is enabled.
    Basisgebied1->setEnabled(any && AreaTable && AreaTable->Count() > 0);
    Kenrwoord1->setEnabled(any);
}

template <class Select> void TMainForm::RunSelection(Select&& select)
{
    // The details go once from the entry shown to the first one kept: the
    // list, hidden, would have them cleared and shown again, and a panel
    // whose text changes is painted again.
    detailsHeld_ = true;
    try {
        {
            HiddenWhileSelecting hidden(ListBox1, Label1);
            items_->Change(select);
        }
        SelectFirst();
    } catch (...) {
        detailsHeld_ = false;
        ShowDetails();
        throw;
    }
    detailsHeld_ = false;
    ShowDetails();
    ShowCount();
}

void TMainForm::Kenrwoord1Click(QObject*)
{
    KeysBackTo keys(ListBox1);
    QString typed;
    if (!InputQuery(this, QStringLiteral("Selecteren op Kernwoord"), QStringLiteral("Kernwoord:"), typed))
        return;
    std::optional<String255> bytes = ListBytes(typed);
    String255 keyword = bytes ? MakeKeyword(*bytes) : String255();
    // A text the page cannot write holds a character that is no blank, so
    // it is never an empty keyword; it matches nothing.
    if (bytes && keyword.Empty())
        return;
    // Three outcomes: a blank keyword has returned above with the list untouched, a writable one
    // narrows the list, and one the page cannot write empties it.
    RunSelection([&](EntryList& entries) {
        if (bytes)
            SelectByKeyword(entries, keyword);
        else
            entries.Clear();
    });
}

void TMainForm::Basisgebied1Click(QObject*)
{
    KeysBackTo keys(ListBox1);
    QString typed;
    if (!InputQuery(this, QStringLiteral("Selecteren op Basisgebied"), QStringLiteral("Kengetal?"), typed))
        return;
    std::optional<String255> code = ListBytes(typed);
    std::string_view areaLine
        = AreaTable && code ? AreaTable->FindAreaLine(TrimRight(*code)) : std::string_view();
    // No table, a code the page cannot write and a code without a line all end here with the list
    // unchanged, unlike an unwritable keyword. The line is only a view, so its text must last
    // until SelectByArea is done.
    if (areaLine.empty())
        return;
    RunSelection([&](EntryList& entries) { SelectByArea(entries, areaLine); });
}

void TMainForm::FindClick()
{
    KeysBackTo keys(ListBox1);
    InputQuestion question { QStringLiteral("Zoeken"), QStringLiteral("Zoeken naar:"), findText_,
        QStringLiteral("Zoeken"), QStringLiteral("Annuleren") };
    if (!InputQuery(this, question, findText_))
        return;
    FindNext();
}

void TMainForm::FindNextClick()
{
    KeysBackTo keys(ListBox1);
    // FindClick searches by itself after asking, so calling FindNext after it as well would skip a
    // match.
    if (findText_.isEmpty())
        FindClick();
    else
        FindNext();
}

void TMainForm::FindNext()
{
    if (findText_.isEmpty())
        return;
    std::optional<String255> text = ListBytes(findText_);
    int found = text ? FindNextEntry(Entries(), *text, ListBox1->ItemIndex()) : -1;
    if (found < 0) {
        QMessageBox::information(this, QStringLiteral("Zoeken"),
            QStringLiteral("\u201E%1\u201D is niet gevonden.").arg(findText_));
        return;
    }
    ListBox1->SetItemIndex(found);
}

void TMainForm::Info1Click(QObject*)
{
    KeysBackTo keys(ListBox1);
    AboutDialog->SetComments(
        QStringLiteral("Auteur: REVEvad-team\r\nVrij te kopiëren en door te geven, zonder enige garantie."));
    AboutDialog->Execute();
}

void TMainForm::SelectFirst()
{
    // The keys first, so that a screen reader hears the entry from the list.
    ListBox1->setFocus();
    ListBox1->SetItemIndex(0);
}

void TMainForm::ShowDetails()
{
    int index = ListBox1->ItemIndex();
    if (index < 0) {
        for (TValuePanel* panel : { TelefoonPanel, MailPanel, StatusPanel, EmulatiePanel, OnlinePanel })
            panel->ShowValue({});
        ShowConnectionLines({});
        return;
    }
    const TBBS entry = Entries().Entry(index);
    TelefoonPanel->ShowValue(Panel(entry.Phone, ListPage()));
    MailPanel->ShowValue(Panel(entry.Mail, ListPage()));
    StatusPanel->ShowValue(Panel(StatusText(entry.StatusCode), ListPage()));
    EmulatiePanel->ShowValue(Panel(EmulationText(entry.EmulationCode), ListPage()));
    OnlinePanel->ShowValue(Panel(OnlineText(entry.OnlineFlags), ListPage()));
    QStringList lines;
    for (char code : entry.SpeedCodes.View())
        if (std::string_view line = SpeedText(code); !line.empty())
            lines << ListText(line);
    ShowConnectionLines(lines);
}

void TMainForm::ShowConnectionLines(const QStringList& lines)
{
    // New items are laid out and painted again once the events come round;
    // the same lines are only shown from the top with none selected.
    bool same = BaudrateList->count() == lines.size();
    for (int row = 0; same && row < lines.size(); ++row)
        same = BaudrateList->item(row)->text() == lines[row];
    if (same) {
        BaudrateList->selectionModel()->clear();
        BaudrateList->scrollToTop();
        return;
    }
    BaudrateList->clear();
    BaudrateList->addItems(lines);
}

void TMainForm::ListBox1DblClick(QObject*)
{
    KeysBackTo keys(ListBox1);
    // The list box raises no double-click where no entry is selected.
    const TBBS entry = Entries().Entry(ListBox1->ItemIndex());
    QString text;
    for (const auto& line : entry.Summary)
        text += ListText(line) + u'\n';
    TInfoForm& summary = MadeInfoForm(this);
    summary.Memo1->setPlainText(text);
    summary.exec();
}
