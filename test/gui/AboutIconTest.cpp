// The About box on a screen of twice the usual pixel density: it shows
// the program's icon drawn for that density, not the 32 pixel picture
// enlarged.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Qorunit1.h"

#include <QTest>

namespace {

// How far two pictures of one size are apart: the mean difference of
// their colour and alpha channels, 0 to 255.
double Distance(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

QImage Resized(const QImage& image, int size)
{
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class AboutIconTest : public QObject {
    Q_OBJECT

  private slots:
    void iconIsDrawnForTheScreensDensity();
};

void AboutIconTest::iconIsDrawnForTheScreensDensity()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QCOMPARE(form.devicePixelRatio(), 2.0);

    Modals modals;
    QPixmap shown;
    modals.Expect<TAboutBox>([&](TAboutBox* box) {
        shown = box->ProgramIcon->pixmap();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.N2, form.Info1));
    VERIFY_ANSWERED(modals);

    // 32 by 32 on the screen, in as many pixels as the screen has there.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), QSize(64, 64));
    const QImage picture = shown.toImage();
    const QImage small = QApplication::windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(small.size(), QSize(32, 32));
    // The same drawing as the 32 pixel picture, with detail of its own: the
    // 32 pixel picture enlarged loses much less on a round trip through 32
    // pixels than a picture drawn at 64 does.
    QVERIFY2(Distance(Resized(picture, 32), small) < 12, "not the program's icon");
    const QImage enlarged = Resized(small, 64);
    const double detail = Distance(Resized(Resized(picture, 32), 64), picture);
    const double enlargedDetail = Distance(Resized(Resized(enlarged, 32), 64), enlarged);
    QVERIFY2(detail > 1.5 * enlargedDetail,
        qPrintable(QStringLiteral("detail %1, enlarged %2").arg(detail).arg(enlargedDetail)));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    return RunQtTest<AboutIconTest>(argc, argv);
}

#include "AboutIconTest.moc"
