#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

bool HasFamily(const QString &Family)
{
    return QFontDatabase::families().contains(Family, Qt::CaseInsensitive);
}

} // namespace

QStringList LoadClassicFonts()
{
    QStringList loaded;
    if (HasFamily(QStringLiteral("Tahoma")))
        return loaded;
    // Wine ships a Tahoma outside fontconfig's paths. Only these two files are
    // taken: the rest of that folder would also answer for "Courier", which
    // Liberation Mono must keep.
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = QString::fromLatin1(file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            loaded << path;
    }
    return loaded;
}
