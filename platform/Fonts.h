// Makes the classic Windows faces available by name where the system lacks
// them, so that "Tahoma" and "Courier New" resolve to metric-compatible fonts.
#pragma once

#include <QStringList>

// Registers the bundled fallbacks for faces fontconfig cannot find. Returns
// the files it registered.
QStringList LoadClassicFonts();
