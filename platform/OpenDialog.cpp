#include "OpenDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>

namespace {

bool IsPattern(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// Qt's listing writes sizes and dates in the desktop's language (the
// system locale); this writes them in the program's own, as the file types
// already are.
class ProgramLocaleListing : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case 1:
            return files->isDir(file) ? QIdentityProxyModel::data(index, role)
                                      : QVariant(QLocale().formattedDataSize(files->size(file)));
        case 3:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

class PatternFileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        auto* listing = findChild<QFileSystemModel*>();
        QString typed = field != nullptr ? field->text() : QString();
        if (listing != nullptr && IsPattern(typed)) {
            // A folder in front of the pattern is one of the listed folder.
            QFileInfo pattern(directory(), typed);
            setDirectory(pattern.absolutePath());
            listing->setNameFilters({ pattern.fileName() });
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

bool TOpenDialog::Execute()
{
    PatternFileDialog dialog(window());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program writes nothing: the dialog offers no way to rename,
    // delete, move or make what it lists.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setProxyModel(new ProgramLocaleListing(&dialog));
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
