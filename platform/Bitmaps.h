#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Windows bitmap files, read without Qt's image plugins: asking Qt to read
// any image first loads every plugin installed (JPEG, GIF, ...) to ask each
// of them, which costs a start-up several milliseconds for a few glyphs.

// The uncompressed 24- and 32-bit kinds that glyphs come in, bottom-up or
// top-down, as an RGB32 image; a null image for anything else.
QImage ReadBitmap(const QByteArray &Data);

// The file at Path (a resource or on disk) read as above; any other kind of
// image, or one that cannot be read that way, through Qt's own readers.
QImage LoadBitmap(const QString &Path);
