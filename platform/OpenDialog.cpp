#include "OpenDialog.h"
#include "ProgramLocaleListing.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>

namespace {

bool IsPattern(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?');
}

class PatternFileDialog : public QFileDialog {
  public:
    explicit PatternFileDialog(QWidget* parent)
        : QFileDialog(parent)
        , listing_(new ProgramLocaleListing(this))
    {
        setOption(DontUseNativeDialog);
        // The program writes nothing: the dialog offers no way to rename,
        // delete, move or make what it lists.
        setOption(ReadOnly);
        setProxyModel(listing_);
        FitDetailColumns();
    }

    void accept() override
    {
        // What was typed or picked, as a path in the listed folder; a folder
        // in front of a pattern is one of the listed folder.
        const QStringList chosen = selectedFiles();
        const QFileInfo name(chosen.value(0));
        if (chosen.size() == 1 && IsPattern(name.fileName()) && listing_->Files() != nullptr) {
            setDirectory(name.absolutePath());
            listing_->Files()->setNameFilters({ name.fileName() });
            return;
        }
        QFileDialog::accept();
    }

  private:
    // Qt sizes the detail view's columns for English samples, too narrow
    // for a Dutch type or date: each column of details takes what it shows
    // and the names take the rest, however wide the dialog.
    void FitDetailColumns()
    {
        auto* details = findChild<QTreeView*>();
        if (details == nullptr)
            return;
        QHeaderView* header = details->header();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(ProgramLocaleListing::Name, QHeaderView::Stretch);
    }

    ProgramLocaleListing* listing_;
};

} // namespace

bool TOpenDialog::Execute()
{
    PatternFileDialog dialog(window());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QString shown = filter_.section(u'|', 0, 0);
    QString pattern = filter_.section(u'|', 1);
    // Qt takes the patterns from the parentheses of the shown text.
    dialog.setNameFilter(shown.contains(u'(') ? shown : shown + " (" + pattern + ")");
    QFileInfo current(fileName_);
    if (current.isAbsolute())
        dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    return true;
}

void KeepFileDialogOffDisk()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
