// The committed pictures: reproducible from make-art, the right sizes and
// formats, and coloured like a hole, a blue monster and a starburst.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

namespace {

// Reads PNG pictures from the source tree and judges them by their pixels. One test runs the
// drawing program into a temporary directory and compares its output with the committed files; the
// others load the committed files through load() and check size, format or how many pixels lie
// near a given colour. near() sets the colour tolerance and countNear() does the counting. The
// tests share nothing but constants, so they can run in any order.
const QString assets = QStringLiteral(GK_SOURCE_DIR "/assets/");
const QRgb grass = qRgb(0, 128, 0);

// A single arg() call fills both %1 markers, so 16 gives icons/hicolor/16x16/apps/ and the file
// name.
QString hicolor(int n) { return QString("icons/hicolor/%1x%1/apps/gorvante-keldro.png").arg(n); }
constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QString windowIcon(const char* picture, int n) { return QString("window/%1-%2.png").arg(picture).arg(n); }

// Nine fixed names, eight desktop icons and seven sizes of two window icons make 31. A picture
// left out here is not compared with its redrawing.
std::vector<QString> allPictures() {
    std::vector<QString> names{"hole.png",      "hole@2x.png", "monster.png", "monster@2x.png", "struck.png",
                               "struck@2x.png", "title.png",   "face.png",    "face64.png"};
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) names.push_back(hicolor(n));
    for (const int n : WindowIconSizes)
        for (const char* picture : {"title", "face"}) names.push_back(windowIcon(picture, n));
    return names;
}

// A missing or unreadable file is recorded as a failure but does not stop the caller, which goes
// on with a null image of size 0 by 0. A fatal ASSERT cannot be used in a function that returns a
// value.
QImage load(const QString& name) {
    QImage image(assets + name);
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image;
}

// PNG colour type from the IHDR chunk: 2 is 8-bit-per-channel RGB, 3 a palette.
int pngColourType(const QString& name) {
    QFile file(assets + name);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // 26 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, 4 each
    // of width and height, then the bit depth at 24 and the colour type at 25. A short file or a
    // depth other than 8 gives -1, which matches no expected type.
    const QByteArray head = file.read(26);
    return head.size() == 26 && head[24] == 8 ? int(head[25]) : -1;
}

// pixel() looks palette entries up, so this counts colours that appear in the picture, not entries
// in its table.
std::size_t distinctColours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
    return seen.size();
}

// Compares squared distances in RGB, limit included, and ignores alpha. For the monster's blue
// (40, 96, 235) against grass (0, 128, 0) the sum is 1600 + 1024 + 55225 = 57849, well over the
// 10000 that a distance of 100 allows.
bool near(QColor c, QColor colour, int distance) {
    const int dr = c.red() - colour.red(), dg = c.green() - colour.green(), db = c.blue() - colour.blue();
    return dr * dr + dg * dg + db * db <= distance * distance;
}

// An empty `where` counts over the whole picture; otherwise pixels it refuses are skipped before
// their colour is read.
int countNear(const QImage& image, QColor colour, int distance, const std::function<bool(int, int)>& where = {}) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (where && !where(x, y)) continue;
            n += near(image.pixelColor(x, y), colour, distance);
        }
    }
    return n;
}

TEST(Art, MakeArtRedrawsTheCommittedPictures) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess run;
    run.start(QStringLiteral(MAKE_ART), {out.path()});
    // False both when the program could not start and when it runs past a minute.
    ASSERT_TRUE(run.waitForFinished(60000));
    // The exit code means something only after a normal exit, so this has to be checked first.
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    for (const QString& name : allPictures()) {
        // Both sides go to one pixel format because QImage's equality also looks at the format;
        // the comparison is then about pixels, not about how each file was stored.
        const QImage fresh = QImage(out.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage committed = load(name).convertToFormat(QImage::Format_ARGB32);
        // Two null images compare equal, so a picture missing from both places would pass the next
        // check by itself.
        EXPECT_FALSE(fresh.isNull()) << name.toStdString();
        EXPECT_EQ(fresh, committed) << name.toStdString() << " differs from its redrawing";
    }
}

struct Shape {
    const char* name;
    int size;
    int pngType;
    bool grassBorder;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Without it a failing case is printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class PictureShape : public testing::TestWithParam<Shape> {};

TEST_P(PictureShape, HasItsSizeFormatAndBorder) {
    const Shape s = GetParam();
    const QImage image = load(s.name);
    EXPECT_EQ(image.size(), QSize(s.size, s.size));
    EXPECT_EQ(pngColourType(s.name), s.pngType);
    EXPECT_FALSE(image.hasAlphaChannel());
    // A palette picture must also stay within sixteen colours in use.
    if (s.pngType == 3) {
        EXPECT_LE(distinctColours(image), 16u);
    }
    if (!s.grassBorder) return;
    int wrong = 0;
    for (int i = 0; i < s.size; ++i) {
        // Walks the four edges at once. Corners are visited twice, which does not matter as the
        // expected count is zero. The match is exact, with no tolerance.
        for (const QPoint p : {QPoint(i, 0), QPoint(i, s.size - 1), QPoint(0, i), QPoint(s.size - 1, i)})
            wrong += image.pixel(p) != grass;
    }
    EXPECT_EQ(wrong, 0) << "border pixels that are not the window's green";
}

INSTANTIATE_TEST_SUITE_P(Art, PictureShape,
                         testing::Values(Shape{"hole.png", 64, 2, true}, Shape{"hole@2x.png", 128, 2, true},
                                         Shape{"monster.png", 64, 2, true}, Shape{"monster@2x.png", 128, 2, true},
                                         Shape{"struck.png", 64, 2, true}, Shape{"struck@2x.png", 128, 2, true},
                                         Shape{"title.png", 32, 3, false}, Shape{"face.png", 32, 2, false},
                                         Shape{"face64.png", 64, 2, false}),
                         [](const auto& info) {
                             QString n = info.param.name;
                             return n.replace("@2x", "2x").section('.', 0, 0).toStdString();
                         });

struct Colour {
    const char* picture;
    const char* what;
    QColor colour;
    int distance;
    int atLeast;
    // Left out, there is no upper limit. A row ending in 0, 0 demands that the colour be absent.
    int atMost = std::numeric_limits<int>::max();
};

void PrintTo(const Colour& c, std::ostream* os) { *os << c.picture << " " << c.what; }

class PictureColours : public testing::TestWithParam<Colour> {};

TEST_P(PictureColours, HasTheRightAmountOfTheColour) {
    const Colour c = GetParam();
    const int n = countNear(load(c.picture), c.colour, c.distance);
    EXPECT_GE(n, c.atLeast);
    EXPECT_LE(n, c.atMost);
}

// Loose pixel counts, about half what the art has, and none where a colour
// would mean the pictures were mixed up.
INSTANTIATE_TEST_SUITE_P(Art, PictureColours,
                         testing::Values(Colour{"hole.png", "brown_rim", QColor(140, 88, 40), 60, 200},
                                         Colour{"hole.png", "no_monster", QColor(40, 96, 235), 100, 0, 0},
                                         Colour{"monster.png", "blue_body", QColor(40, 96, 235), 100, 300},
                                         Colour{"monster.png", "red_eyes", QColor(230, 20, 20), 60, 30},
                                         Colour{"monster.png", "pink_tongue", QColor(255, 120, 175), 60, 30},
                                         Colour{"monster.png", "no_burst", QColor(255, 230, 0), 60, 0, 0},
                                         Colour{"struck.png", "blue_body", QColor(40, 96, 235), 100, 120},
                                         Colour{"struck.png", "yellow_burst", QColor(255, 230, 0), 60, 150},
                                         Colour{"struck.png", "orange_burst", QColor(255, 140, 0), 60, 150},
                                         Colour{"struck.png", "pink_word", QColor(255, 105, 190), 60, 70},
                                         Colour{"title.png", "red_title", QColor(255, 0, 0), 10, 45},
                                         Colour{"title.png", "grey_band", QColor(192, 192, 192), 10, 90},
                                         Colour{"title.png", "green_grass", QColor(0, 128, 0), 10, 230},
                                         Colour{"face.png", "blue_face", QColor(40, 96, 235), 100, 100},
                                         Colour{"face.png", "red_eyes_and_mouth", QColor(230, 20, 20), 60, 20}),
                         [](const auto& info) {
                             // The picture alone would repeat between rows, so the colour's label
                             // is joined on, as in "hole_brown_rim".
                             return QString(info.param.picture).section('.', 0, 0).toStdString() + "_" +
                                    info.param.what;
                         });

TEST(Art, HoleIsBlackInsideABrownRim) {
    const QImage hole = load("hole.png");
    // Starts null and grows by union into the bounding box of the near-black pixels, so one stray
    // dark pixel far away would stretch it.
    QRect dark;
    for (int y = 0; y < hole.height(); ++y)
        for (int x = 0; x < hole.width(); ++x)
            if (near(hole.pixelColor(x, y), Qt::black, 30)) dark |= QRect(x, y, 1, 1);
    // Fatal, because the checks below measure from this box. With no dark pixel its area is 0 and
    // the test ends here.
    ASSERT_GE(dark.width() * dark.height(), 150);
    EXPECT_TRUE(QRect(16, 16, 32, 32).contains(dark.center())) << "the hole is off centre";

    const QColor brown(140, 88, 40);
    const struct {
        const char* side;
        // Each predicate takes the region strictly beyond one side of the dark box; right() and
        // bottom() are the last column and row inside it. The area above the hole is not checked.
        std::function<bool(int, int)> where;
    } sides[]{{"left", [&](int x, int) { return x < dark.left(); }},
              {"right", [&](int x, int) { return x > dark.right(); }},
              {"below", [&](int, int y) { return y > dark.bottom(); }}};
    for (const auto& [side, where] : sides)
        EXPECT_GE(countNear(hole, brown, 60, where), 10) << "no rim " << side << " of the hole";
}

TEST(Art, DesktopIconsExistAtEverySize) {
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = load(hicolor(n));
        EXPECT_EQ(icon.size(), QSize(n, n)) << n;
    }
}

// The main window carries the title picture, the small windows the monster
// face: every size a desktop asks for, each one showing its own colours.
TEST(Art, WindowIconsAtEverySizeShowTheirPictures) {
    for (const int n : WindowIconSizes) {
        SCOPED_TRACE(n);
        const QImage title = load(windowIcon("title", n)), face = load(windowIcon("face", n));
        EXPECT_EQ(title.size(), QSize(n, n));
        EXPECT_EQ(face.size(), QSize(n, n));
        // Minimums scale with the area. At 16 px it is 256, so grass needs 25 pixels and the red
        // title 4; at 256 px they need 6553 and 1092.
        const int area = n * n;
        EXPECT_GE(countNear(title, QColor(0, 128, 0), 10), area / 10) << "grass";
        EXPECT_GE(countNear(title, QColor(255, 0, 0), 40), area / 60) << "red title";
        EXPECT_EQ(countNear(title, QColor(40, 96, 235), 100), 0) << "a monster in the title";
        EXPECT_GE(countNear(face, QColor(40, 96, 235), 100), area / 10) << "blue face";
        EXPECT_GE(countNear(face, QColor(230, 20, 20), 60), area / 100) << "red eyes and mouth";
    }
}

// The monster's face at every size, not the title's letters: much blue,
// with red eyes and mouth and dark pupils, on a tile with clear corners.
TEST(Art, DesktopIconsShowTheMonsterFace) {
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Gives each icon an alpha channel in a known layout for the corner check below.
        const QImage icon = load(hicolor(n)).convertToFormat(QImage::Format_ARGB32);
        const int all = n * n;
        // A whole percentage, rounded down. At 16 px two matching pixels give 200 / 256 = 0 and
        // three give 1, so "at least 1" means three pixels there.
        const auto share = [&](QColor colour, int distance) { return 100 * countNear(icon, colour, distance) / all; };
        EXPECT_GE(share(QColor(40, 96, 235), 100), 10) << n << " px: the blue face";
        EXPECT_GE(share(QColor(230, 20, 20), 60), 1) << n << " px: the red eyes and mouth";
        // Because of the rounding this tolerates a few stray greys, anything under one percent of
        // the icon.
        EXPECT_EQ(share(QColor(192, 192, 192), 10), 0) << n << " px: the title's grey band";
        // Looks in the upper half alone, so dark pixels lower down cannot stand in for pupils.
        EXPECT_GT(countNear(icon, Qt::black, 40, [&](int, int y) { return y < n / 2; }), 1) << n << " px: pupils";
        EXPECT_LT(qAlpha(icon.pixel(0, 0)), 128) << n << " px: a square corner";
    }
}

} // namespace
