"""Two pictures compared channel by channel with a tolerance, for the browser
tests. The browser decodes both PNG files and counts the differences itself
(Python alone would take seconds a picture).

Why a tolerance: the page sets the very font files of the desktop (Wine's
Tahoma, Liberation Mono; ./web.sh copies them from this machine) with the
same rasteriser (Qt's FreeType engine), but the desktop renders with the
hinting and antialiasing that fontconfig asks for, the page with Qt's
defaults for the web, and the two FreeType builds differ (Debian 12's
library, Qt's own copy in the page): a glyph's edge may be shifted by part
of a pixel, and a pixel on an edge may then differ in every channel by as
much as the edge's contrast. Everything else (the colours of the controls, cells,
highlight and loop, the places of the texts) must match. So a pixel counts
as different when a channel differs by more than CHANNEL_TOLERANCE, and the
pictures match when such pixels are at most DIFFERENT_SHARE of all and no
16x16 block holds more than BLOCK_SHARE of them: a wrong colour, a missing or
moved word fills whole blocks."""

import base64
import json

CHANNEL_TOLERANCE = 48
DIFFERENT_SHARE = 0.03
BLOCK = 16
BLOCK_SHARE = 0.5

COMPARE_JS = r"""
(async (a, b, cropB, tolerance, block) => {
  async function load(png, crop) {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const [x, y, w, h] = crop || [0, 0, image.width, image.height];
    const canvas = new OffscreenCanvas(w, h);
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(image, x, y, w, h, 0, 0, w, h);
    return context.getImageData(0, 0, w, h);
  }
  const pa = await load(a, null), pb = await load(b, cropB);
  if (pa.width !== pb.width || pa.height !== pb.height)
    return { size: [pa.width, pa.height, pb.width, pb.height] };
  const blocks = new Map();
  let different = 0, largest = 0;
  for (let y = 0; y < pa.height; ++y) {
    for (let x = 0; x < pa.width; ++x) {
      const i = 4 * (y * pa.width + x);
      const d = Math.max(Math.abs(pa.data[i] - pb.data[i]), Math.abs(pa.data[i + 1] - pb.data[i + 1]),
                         Math.abs(pa.data[i + 2] - pb.data[i + 2]));
      largest = Math.max(largest, d);
      if (d > tolerance) {
        ++different;
        const key = Math.floor(x / block) + "," + Math.floor(y / block);
        blocks.set(key, (blocks.get(key) || 0) + 1);
      }
    }
  }
  let worst = ["0,0", 0];
  for (const entry of blocks) if (entry[1] > worst[1]) worst = entry;
  return { different: different / (pa.width * pa.height), worstBlock: worst[0], worstBlockCount: worst[1],
           largest };
})
"""


def compare(page, a, b, crop_b=None):
    """Compares PNG a with PNG b (or the rectangle crop_b = [x, y, w, h] of
    it) in the browser of `page`; returns (ok, report)."""
    expression = "{}({}, {}, {}, {}, {})".format(
        COMPARE_JS, json.dumps(base64.b64encode(a).decode()), json.dumps(base64.b64encode(b).decode()),
        json.dumps(crop_b), CHANNEL_TOLERANCE, BLOCK)
    r = page.eval(expression)
    if "size" in r:
        return False, f"sizes differ: {r['size']}"
    bx, by = (int(v) * BLOCK for v in r["worstBlock"].split(","))
    block_share = r["worstBlockCount"] / (BLOCK * BLOCK)
    ok = r["different"] <= DIFFERENT_SHARE and block_share <= BLOCK_SHARE
    report = (f"{r['different']:.2%} of the pixels differ by more than {CHANNEL_TOLERANCE} "
              f"(at most {DIFFERENT_SHARE:.0%}); the worst 16x16 block, at {bx},{by}, "
              f"{block_share:.0%} (at most {BLOCK_SHARE:.0%}); largest difference {r['largest']}")
    return ok, report
