/*
 * Judges a picture of a window by its pixels and returns every mismatch as a line of text, so one
 * run can report several. Both checks first estimate the background of an area, then measure the
 * ink that stands out from it. The window check does this once for the whole picture, the list
 * check once for each fully visible row, comparing colour with the palette and ink width with the
 * font's metrics. Sizes from widgets are scaled by the device pixel ratio before they meet the
 * picture's.
 */
#include "PictureCheck.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// The band's colour, each channel's median: Fusion draws a selection as
// a gradient, and text is the smaller part of a row.
QRgb Background(const QImage& picture, QRect band)
{
    std::array<std::vector<int>, 3> channels;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            QRgb pixel = picture.pixel(x, y);
            channels[0].push_back(qRed(pixel));
            channels[1].push_back(qGreen(pixel));
            channels[2].push_back(qBlue(pixel));
        }
    auto median = [](std::vector<int>& values) {
        // An empty band has no middle element to dereference; its channels count as 0, which makes
        // black.
        if (values.empty())
            return 0;
        auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        // Only the middle element needs its sorted place, so a full sort is spared. With an even
        // count it is the upper of the two middle values.
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    return qRgb(median(channels[0]), median(channels[1]), median(channels[2]));
}

// Text is antialiased: ink is a pixel well away from the background.
bool Far(QRgb a, QRgb b)
{
    constexpr int kApart = 80;
    return std::abs(qRed(a) - qRed(b)) > kApart || std::abs(qGreen(a) - qGreen(b)) > kApart
        || std::abs(qBlue(a) - qBlue(b)) > kApart;
}

// Every channel must agree here, while one differing channel is enough for Far. A difference of 13
// to 80 is neither near nor far.
bool Near(QRgb a, QRgb b)
{
    constexpr int kClose = 12;
    return std::abs(qRed(a) - qRed(b)) <= kClose && std::abs(qGreen(a) - qGreen(b)) <= kClose
        && std::abs(qBlue(a) - qBlue(b)) <= kClose;
}

bool NearAny(QRgb colour, const QPalette& palette, QPalette::ColorRole role, QPalette::ColorRole orRole)
{
    // Both groups are accepted, so the result does not depend on whether the window was active
    // when drawn.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        for (QPalette::ColorRole each : { role, orRole })
            if (Near(colour, palette.color(group, each).rgb()))
                return true;
    return false;
}

// The columns from the first to the last that hold ink; 0 for none.
int InkWidth(const QImage& picture, QRect band, QRgb background)
{
    // Gaps between letters count: ink in columns 5 and 9 alone gives 9 - 5 + 1 = 5.
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (Far(picture.pixel(x, y), background)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

QString Size(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

QStringList WindowPictureProblems(const QImage& picture, const QWidget& window)
{
    QStringList problems;
    const QString name = window.metaObject()->className();
    if (window.minimumSize() != window.maximumSize() || window.size() != window.minimumSize())
        problems << name + " is not at a fixed size: " + Size(window.size());
    // The size is compared before the ink is measured, so a picture of the wrong size gives that
    // one problem only.
    const QSize want = window.size() * window.devicePixelRatio();
    if (picture.size() != want)
        problems << name + "'s picture is " + Size(picture.size()) + ", the window " + Size(want);
    else if (InkWidth(picture, picture.rect(), Background(picture, picture.rect())) == 0)
        problems << name + "'s picture is of one colour";
    return problems;
}

QStringList ListRowProblems(const QImage& picture, const QWidget& window, const QAbstractItemView& list)
{
    QStringList problems;
    const qreal ratio = window.devicePixelRatio();
    const QFontMetrics metrics(list.font());
    const QRect shown = list.viewport()->rect();
    int whole = 0;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex item = list.model()->index(row, 0);
        const QRect rect = list.visualRect(item);
        if (!shown.contains(rect))
            continue;
        // Counted before the picture is consulted, so a row outside the picture is not also
        // reported as a list without whole rows.
        ++whole;
        // The window must be an ancestor of the viewport for mapTo to work.
        const QRect inWindow(list.viewport()->mapTo(&window, rect.topLeft()), rect.size());
        const QRect band(inWindow.topLeft() * ratio, inWindow.size() * ratio);
        // Reading pixels beyond the image is invalid, so such a row is skipped.
        if (!picture.rect().contains(band)) {
            problems << QStringLiteral("row %1 lies outside the picture").arg(row);
            continue;
        }
        const QRgb background = Background(picture, band);
        const bool selected = list.selectionModel()->isSelected(item);
        if (selected ? !NearAny(background, list.palette(), QPalette::Highlight, QPalette::Highlight)
                     : !NearAny(background, list.palette(), QPalette::Base, QPalette::AlternateBase))
            problems << QStringLiteral("row %1 is drawn on %2, not on the %3")
                            .arg(row)
                            .arg(QColor(background).name(), selected ? "highlight" : "list's base");
        const QString text = item.data().toString();
        const int ink = InkWidth(picture, band, background);
        // The tight bounding rectangle covers the drawn glyphs without side bearings, as the ink
        // does. A width of 50 at ratio 2 wants 100, and 96 to 104 passes.
        const int want = qRound(metrics.tightBoundingRect(text).width() * ratio);
        if (ink == 0)
            problems << QStringLiteral("row %1 holds no text").arg(row);
        else if (metrics.horizontalAdvance(text) < rect.width() - metrics.height()
            && std::abs(ink - want) > 2 * ratio)
            problems << QStringLiteral("row %1's ink is %2 pixels wide, \"%3\" %4")
                            .arg(row)
                            .arg(ink)
                            .arg(text)
                            .arg(want);
    }
    if (whole == 0)
        problems << QStringLiteral("the list shows no whole row");
    return problems;
}
