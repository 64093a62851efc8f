#include "OpenDialog.h"
#include "ProgramLocaleListing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSet>
#include <QSettings>
#include <QTreeView>

#include <algorithm>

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
        // Qt sizes the detail view's columns for English samples, too
        // narrow for a Dutch type or date. Each visit of a folder fits them
        // once to what they show, as soon as its listing is there; the
        // user may then drag them as in any file dialog. A fit on every
        // change would measure the rows again as each batch of a large
        // folder comes in, and undo what the user dragged.
        QFileSystemModel* files = listing_->Files();
        connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
            loaded_.insert(QDir::cleanPath(folder));
            if (QDir::cleanPath(folder) == Folder())
                FitOncePerVisit();
        });
        connect(files, &QFileSystemModel::rootPathChanged, this, [this](const QString& folder) {
            fitted_.clear();
            // The views take the new folder after this; its rows, known
            // before, are fitted once they show them.
            if (loaded_.contains(QDir::cleanPath(folder)))
                QMetaObject::invokeMethod(this, &PatternFileDialog::FitOncePerVisit, Qt::QueuedConnection);
        });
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
    QString Folder() const { return QDir::cleanPath(listing_->Files()->rootPath()); }

    void FitOncePerVisit()
    {
        if (fitted_ == Folder())
            return;
        fitted_ = Folder();
        FitDetailColumns();
    }

    // Size, type and date as wide as their widest cell or title, the
    // names the rest of the view.
    void FitDetailColumns()
    {
        auto* tree = findChild<QTreeView*>();
        if (tree == nullptr)
            return;
        QHeaderView* header = tree->header();
        // QTreeView keeps the measure of a column's cells protected.
        QAbstractItemView* details = tree;
        int rest = details->viewport()->width();
        for (int column :
            { ProgramLocaleListing::Size, ProgramLocaleListing::Type, ProgramLocaleListing::Modified }) {
            header->resizeSection(
                column, std::max(header->sectionSizeHint(column), details->sizeHintForColumn(column)));
            rest -= header->sectionSize(column);
        }
        header->resizeSection(ProgramLocaleListing::Name, std::max(rest, header->minimumSectionSize()));
    }

    ProgramLocaleListing* listing_;
    // The folders whose listing has come, and the one fitted in this visit.
    QSet<QString> loaded_;
    QString fitted_;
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
    // Settings objects made before this call keep their old path.
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
