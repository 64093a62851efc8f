#include "WholeTitle.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace {

// A window manager centres the title, or sets it beside the window's icon,
// with as many as three buttons on one side; room for three on either side
// keeps a centred title clear of them as well.
constexpr int kButtonsASide = 3;

QFontMetrics TitleMetrics()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Most window managers draw the title bold, which is the wider.
    font.setBold(true);
    return QFontMetrics(font);
}

// A frame button is square, as high as the title bar: about one and a half
// lines of its font.
int ButtonWidth(const QFontMetrics& title)
{
    return title.height() * 3 / 2;
}

} // namespace

void ShowWholeTitle(QDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QLayout* layout = dialog->layout();
    if (buttons == nullptr || layout == nullptr)
        return;
    QFontMetrics title = TitleMetrics();
    int button = ButtonWidth(title);
    int width = title.horizontalAdvance(dialog->windowTitle()) + 2 * kButtonsASide * button;
    // The frame's borders are far narrower than a button.
    if (QScreen* screen = dialog->screen())
        width = std::min(width, screen->availableGeometry().width() - 2 * button);
    QMargins margins = layout->contentsMargins();
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}
