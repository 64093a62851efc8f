/*
 * Holds the dialog's texts as bytes and converts them at the edges: setters through FromScreen,
 * getters through ToScreen. A getter therefore returns what was left after conversion and the cut
 * to 255 bytes. Execute copies the texts into a new box and runs it modally; nothing is written
 * back from the box.
 */
#include "About.h"

#include "Aboutfrm.h"
#include "platform/CodePageText.h"

#include <QApplication>

namespace {

// The code page's own text on the screen; CR LF breaks a line.
QString Shown(std::string_view bytes)
{
    return ToScreen(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString TAboutDialog::Caption() const
{
    return ToScreen(caption_);
}
void TAboutDialog::SetCaption(const QString& text)
{
    caption_ = FromScreen(text);
}
QString TAboutDialog::ProductName() const
{
    return ToScreen(productName_);
}
void TAboutDialog::SetProductName(const QString& text)
{
    productName_ = FromScreen(text);
}
QString TAboutDialog::Comments() const
{
    return ToScreen(comments_);
}
void TAboutDialog::SetComments(const QString& text)
{
    comments_ = FromScreen(text);
}
QString TAboutDialog::Version() const
{
    return ToScreen(version_);
}
void TAboutDialog::SetVersion(const QString& text)
{
    version_ = FromScreen(text);
}
QString TAboutDialog::Copyright() const
{
    return ToScreen(copyright_);
}
void TAboutDialog::SetCopyright(const QString& text)
{
    copyright_ = FromScreen(text);
}

bool TAboutDialog::Execute()
{
    TAboutBox box(window());
    box.setProperty("HelpContext", HelpContext());
    box.setProperty("Ctl3D", Ctl3D());
    box.setWindowTitle(Shown(caption_));
    box.Comments->setText(Shown(comments_));
    // Join cuts the label and text together at 255 bytes, so the nine-byte label leaves room for
    // 246 bytes of the name.
    box.ProductName->setText(Shown(Join("Product: ", productName_)));
    // Only this label follows the language. The second blank after the Dutch word makes both
    // labels nine bytes long.
    box.Version->setText(Shown(Join(language_ == Dutch ? "Versie:  " : "Version: ", version_)));
    box.Copyright->setText(Shown(Join("Copyright \xA9 ", copyright_)));
    box.ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // exec blocks until the box closes; the box, a local, is destroyed on return.
    return box.exec() == QDialog::Accepted;
}
