#include "Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QRect>
#include <QtEndian>
#include <cmath>

namespace {

bool HasFamily(const QString &Family)
{
    return QFontDatabase::families().contains(Family, Qt::CaseInsensitive);
}

// Offset of a table in an sfnt file, or -1.
qsizetype TableOffset(const QByteArray &Font, const char *Tag)
{
    if (Font.size() < 12)
        return -1;
    const int tables = qFromBigEndian<quint16>(Font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > Font.size())
            return -1;
        if (Font.mid(record, 4) == Tag) {
            const qsizetype offset = qFromBigEndian<quint32>(Font.constData() + record + 8);
            return offset < Font.size() ? offset : -1;
        }
    }
    return -1;
}

// Wine's bold Tahoma has the bold advance widths but the regular outlines, so
// bold text set in it is wide but not heavy. Marked as semibold and not bold,
// it still answers requests for bold Tahoma, and Qt's FreeType engine then
// thickens its outlines itself (it does that for a bold request met by a face
// lighter than 700) while the advances, which decide what fits where, stay.
QByteArray EmboldenedByQt(QByteArray Font)
{
    const qsizetype head = TableOffset(Font, "head");
    const qsizetype os2 = TableOffset(Font, "OS/2");
    if (head < 0 || os2 < 0 || head + 46 > Font.size() || os2 + 64 > Font.size())
        return {};
    char *data = Font.data();
    const auto macStyle = qFromBigEndian<quint16>(data + head + 44);
    qToBigEndian<quint16>(macStyle & ~quint16(0x0001), data + head + 44);
    qToBigEndian<quint16>(600, data + os2 + 4); // usWeightClass
    const auto fsSelection = qFromBigEndian<quint16>(data + os2 + 62);
    qToBigEndian<quint16>(fsSelection & ~quint16(0x0020), data + os2 + 62);
    return Font;
}

bool AddFont(const QString &Path, bool Emboldened)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (Emboldened)
        data = EmboldenedByQt(data);
    return !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0;
}

TTextMetric MeasureTextMetric(const QFont &Font)
{
    const QRawFont raw = QRawFont::fromFont(Font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    const qreal unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
    if (os2.size() < 78 || unitsPerEm <= 0) {
        const QFontMetrics metrics(Font);
        return {metrics.ascent(), metrics.descent()};
    }
    const qreal scale = raw.pixelSize() / unitsPerEm;
    const int winAscent = qFromBigEndian<quint16>(os2.constData() + 74);
    const int winDescent = qFromBigEndian<quint16>(os2.constData() + 76);
    return {int(std::lround(winAscent * scale)), int(std::lround(winDescent * scale))};
}

} // namespace

QStringList LoadClassicFonts()
{
    QStringList loaded;
    if (HasFamily(QStringLiteral("Tahoma")))
        return loaded;
#ifdef Q_OS_WASM
    // A browser lends no fonts: the page carries Wine's Tahoma and Liberation
    // Mono, metric-compatible with Courier New, as resources
    // (platform/web/WebPage.cmake); of Liberation Mono only the bold, the
    // one face of Courier New that the window draws with (the screen's).
    const QString folder = QStringLiteral(":/webfonts/");
    for (const char *file : {"LiberationMono-Bold.ttf"}) {
        const QString path = folder + QLatin1String(file);
        if (AddFont(path, false))
            loaded << path;
    }
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
#else
    // Wine ships a Tahoma outside fontconfig's paths. Only these two files are
    // taken: the rest of that folder would also answer for "Courier", which
    // Liberation Mono must keep.
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
#endif
    for (const auto &[file, bold] : {std::pair{"tahoma.ttf", false}, std::pair{"tahomabd.ttf", true}}) {
        const QString path = folder + QLatin1String(file);
        if (AddFont(path, bold))
            loaded << path;
    }
    return loaded;
}

TTextMetric TextMetric(const QFont &Font)
{
    // Labels ask on every paint; the answer depends only on the font. Fonts
    // live on the one user-interface thread.
    static QHash<QString, TTextMetric> known;
    const QString key = Font.key();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const TTextMetric metric = MeasureTextMetric(Font);
    known.insert(key, metric);
    return metric;
}

QPoint TextOrigin(const QRect &Box, Qt::Alignment Align, const QFont &Font, const QString &Text)
{
    const TTextMetric metric = TextMetric(Font);
    const int width = QFontMetrics(Font).horizontalAdvance(Text);
    int x = Box.left();
    if (Align & Qt::AlignRight)
        x = Box.left() + Box.width() - width;
    else if (Align & Qt::AlignHCenter)
        x = Box.left() + (Box.width() - width) / 2;
    int top = Box.top();
    if (Align & Qt::AlignVCenter)
        top = Box.top() + (Box.height() - metric.Height()) / 2;
    return {x, top + metric.Ascent};
}
