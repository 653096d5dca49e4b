#!/usr/bin/env python3
"""The program's page against the bare Qt window's page in headless chromium,
run by run in turn, each run in a fresh browser context with the cache off so
that every run fetches everything (./bench.sh --web).

    measure.py [--slow] RUNS PROGRAM_PAGE FLOOR_PAGE [RESULTS_JSON]

serves both folders with scripts/web/serve.py and prints a table of medians.
--slow makes the browser a slow school PC: the CPU 8 times slower
(Emulation.setCPUThrottlingRate), a 20 Mbit/s link with 40 ms of latency
(Network.emulateNetworkConditions), and gzip the only encoding it takes, as
from a server that has no brotli.

Each run notes
  transferred  bytes received for the page's requests, by file, compressed as
               served (encodings: how)
  wasm_fetched, instantiated
               ms from navigation to the last byte of the .wasm, and to its
               module compiled and instantiated (compiled as it arrives)
  paint        ms from navigation to Qt's first frame of the window: the first
               putImageData into a window's canvas, which is how Qt's raster
               backing store shows a frame in a browser (the whole window at
               once); colours says how many colours that frame holds
  shown        ms to the end of the animation frame callback in which Qt
               drew it (a microtask queued by that putImageData), after which
               the browser renders that frame: the first paint
  start        ms to the moment the page holds the Start button's element
               (Qt's accessibility tree, which the program opens as it shows
               the window): a pupil's click or a screen reader reaches it
  f9           ms from a click into the window and F9, sent after the memory
               is read, to the live region's first sentence: the proof that
               Start works, with the driver's round trips in it
  js_heap, wasm_memory, wasm_written
               bytes, one second after the first paint: the JS heap in use,
               the module's memory, and of it the 4 KiB pages written
  warm_*       the same page loaded again in the same browser context, its
               cache kept: what a second visit transfers (revalidations
               only, with serve.py's validators) and when its first frame
               and Start come
"""

import gzip
import json
import os
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import cdp  # noqa: E402

# Runs before the page's own scripts, in every document.
PROBE_JS = r"""
(() => {
  const bench = window.__bench = { paint: null, shown: null, colours: 0, area: 0, start: null,
                                   answered: null, instances: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, ...rest) {
    put.call(this, data, ...rest);
    if (bench.paint !== null) return;
    bench.paint = performance.now();
    bench.area = data.width * data.height;
    const seen = new Set();
    const pixels = new Uint32Array(data.data.buffer, data.data.byteOffset, data.data.length >> 2);
    for (let i = 0; i < pixels.length && seen.size < 256; i += 3) seen.add(pixels[i]);
    bench.colours = seen.size;
    // Qt flushes from an animation frame callback; once that returns, the
    // browser renders the frame with the picture in it.
    queueMicrotask(() => { bench.shown = performance.now(); });
  };
  // The module's memory, from the instance the loader makes.
  const keep = result => {
    bench.instances.push(result.instance || result);
    if (bench.instantiated === undefined) bench.instantiated = performance.now();
    return result;
  };
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
  }
  bench.wasmMemory = () => {
    let bytes = 0;
    for (const instance of bench.instances)
      for (const value of Object.values(instance.exports || {}))
        if (value instanceof WebAssembly.Memory) bytes += value.buffer.byteLength;
    return bytes;
  };
  // What of it the program has written: its 4 KiB pages that hold anything
  // but zeros (a fresh memory is all zeros, and a page of it costs nothing
  // until written).
  bench.wasmWritten = () => {
    let pages = 0;
    for (const instance of bench.instances)
      for (const value of Object.values(instance.exports || {}))
        if (value instanceof WebAssembly.Memory) {
          const words = new BigUint64Array(value.buffer);
          for (let page = 0; page < words.length; page += 512)
            for (let i = page; i < page + 512; ++i)
              if (words[i]) { ++pages; break; }
        }
    return pages * 4096;
  };
  const hasStart = root => {
    for (const b of root.querySelectorAll("button"))
      if (b.textContent === "Start") return true;
    for (const e of root.querySelectorAll("*"))
      if (e.shadowRoot && hasStart(e.shadowRoot)) return true;
    return false;
  };
  const look = () => {
    if (bench.start === null && hasStart(document)) bench.start = performance.now();
    const speech = document.getElementById("speech");
    if (bench.answered === null && speech && speech.textContent) {
      bench.answered = performance.now();
      bench.sentence = speech.textContent;
    }
    if (bench.start === null || bench.answered === null) setTimeout(look, 5);
  };
  look();
})();
"""

STATE_JS = """({instantiated: __bench.instantiated, paint: __bench.paint, shown: __bench.shown, colours: __bench.colours, area: __bench.area,
                start: __bench.start, answered: __bench.answered, sentence: __bench.sentence || null})"""


# A slow school PC: the CPU 8 times slower, 20 Mbit/s with 40 ms of latency
# each way, and a server (or a browser) that knows gzip only.
SLOW = (("Emulation.setCPUThrottlingRate", {"rate": 8}),
        ("Network.emulateNetworkConditions", {"offline": False, "latency": 40,
                                              "downloadThroughput": 20e6 / 8, "uploadThroughput": 20e6 / 8}),
        ("Network.setExtraHTTPHeaders", {"headers": {"Accept-Encoding": "gzip"}}))


def transferred_by_file(page):
    responses = {e["params"]["requestId"]: e["params"]["response"]
                 for e in page.events("Network.responseReceived")}
    urls = {request: response["url"] for request, response in responses.items()}
    encodings = sorted({{k.lower(): v for k, v in r["headers"].items()}.get("content-encoding", "none")
                        for r in responses.values() if r.get("status") != 304})
    transferred = {}
    for e in page.events("Network.loadingFinished"):
        name = urls.get(e["params"]["requestId"], "?").rsplit("/", 1)[-1] or "index.html"
        transferred[name] = transferred.get(name, 0) + int(e["params"]["encodedDataLength"])
    return transferred, encodings


def one_run(browser, url, program, slow=False):
    context = browser.send("Target.createBrowserContext", {"disposeOnDetach": True})["browserContextId"]
    target = browser.send("Target.createTarget", {"url": "about:blank", "browserContextId": context})["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    page = cdp.Page(browser, session)
    try:
        # A fresh context has an empty cache: the first load is a first
        # visit, the second (warm) one finds what the first kept.
        for method, params in (("Network.enable", {}), ("Network.setCacheDisabled", {"cacheDisabled": False}),
                               ("Performance.enable", {}),
                               ("Emulation.setFocusEmulationEnabled", {"enabled": True}),
                               ("Page.bringToFront", {}),
                               ("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE_JS}),
                               *(SLOW if slow else ())):
            page.send(method, params)
        page.clear_events()
        page.navigate(url)

        def state():
            try:
                return page.eval("window.__bench && " + STATE_JS)
            except RuntimeError:
                return None

        ready = (lambda s: s and s["shown"] is not None and s["start"] is not None) if program else \
            (lambda s: s and s["shown"] is not None)
        first_frame = lambda: cdp.wait_until("the window's first frame" + (" and Start" if program else ""),
                                             lambda: (lambda s: s if ready(s) else None)(state()), 120, 0.02)
        s = first_frame()
        # The window as it starts, a second after its first paint.
        time.sleep(1.0)
        metrics = {m["name"]: m["value"] for m in page.send("Performance.getMetrics")["metrics"]}
        run = {"paint": s["paint"], "shown": s["shown"], "colours": s["colours"], "area": s["area"],
               "instantiated": s["instantiated"],
               "wasm_fetched": page.eval("""Math.max(...performance.getEntriesByType("resource")
                                               .filter(e => e.name.endsWith(".wasm")).map(e => e.responseEnd))"""),
               "js_heap": metrics.get("JSHeapUsedSize", 0),
               "wasm_memory": page.eval("__bench.wasmMemory()"), "wasm_written": page.eval("__bench.wasmWritten()")}
        if program:
            # Start works: as a pupil does, a click into the window (on the
            # task's text, which does nothing), then F9; its first sentence
            # comes into the live region.
            left, top = page.eval("(r => [r.left, r.top])(document.getElementById('screen').getBoundingClientRect())")
            sent = page.eval("performance.now()")
            page.click(left + 600, top + 32)
            page.key("F9")
            s = cdp.wait_until("the live region's first sentence after F9",
                               lambda: (lambda s: s if s and s["answered"] is not None else None)(state()), 30, 0.02)
            run.update(start=s["start"], f9=s["answered"] - sent, sentence=s["sentence"])
        run["transferred"], run["encodings"] = transferred_by_file(page)
        # The second visit: the same page again, its files in the cache (a
        # run that F9 started would have the page ask before it goes).
        page.eval("document.body && delete document.body.dataset.busy")
        page.clear_events()
        page.navigate(url)
        s = first_frame()
        run.update(warm_paint=s["paint"], warm_shown=s["shown"], warm_start=s["start"])
        run["warm_transferred"] = transferred_by_file(page)[0]
        return run
    finally:
        browser.send("Target.closeTarget", {"targetId": target})
        browser.send("Target.disposeBrowserContext", {"browserContextId": context})


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def serve(folder):
    """The folder on 127.0.0.1 by the program's own server: gzip as a web
    server sends it."""
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web", "serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def table(results, runs, folders):
    def cell(value, unit):
        return "" if value is None else f"{value:>11} {unit:<2}"

    lines = [f"| {'measure':<44} | {'program':>14} | {'floor':>14} | {'ratio':>6} |",
             f"|{'-' * 46}|{'-' * 16}|{'-' * 16}|{'-' * 8}|"]

    def row(name, unit, program, floor, digits=0, ratio=True):
        fmt = (lambda v: None if v is None else f"{v:.{digits}f}")
        r = f"{program / floor:.2f}" if ratio and program is not None and floor else ""
        lines.append(f"| {name:<44} | {cell(fmt(program), unit):>14} | {cell(fmt(floor), unit):>14} | {r:>6} |")

    def m(who, key, f=lambda v: v):
        return median([f(r[key]) for r in results[who]]) if results[who] and key in results[who][0] else None

    total = lambda t: sum(t.values()) / 1000
    wasm = lambda t: sum(v for k, v in t.items() if k.endswith(".wasm")) / 1000
    encodings = "/".join(sorted({e for who in results for r in results[who] for e in r["encodings"]}))
    row(f"transferred ({encodings})", "kB", m("program", "transferred", total), m("floor", "transferred", total), 1)
    row("  of which the .wasm", "kB", m("program", "transferred", wasm), m("floor", "transferred", wasm), 1)
    # The files the page fetched, as they lie on the server.
    raw = {who: sum(os.path.getsize(os.path.join(folder, name)) for name in results[who][0]["transferred"]
                    if os.path.isfile(os.path.join(folder, name))) / 1000 if results[who] else None
           for who, folder in folders.items()}
    row("the same files, raw", "kB", raw["program"], raw["floor"], 1)
    gzipped = {who: sum(len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9))
                        for name in results[who][0]["transferred"] if os.path.isfile(os.path.join(folder, name))) / 1000
               if results[who] else None for who, folder in folders.items()}
    row("the same files, gzip -9", "kB", gzipped["program"], gzipped["floor"], 1)
    row(f"navigation to .wasm fetched (median of {runs})", "ms", m("program", "wasm_fetched"), m("floor", "wasm_fetched"))
    row("navigation to module instantiated", "ms", m("program", "instantiated"), m("floor", "instantiated"))
    row("navigation to Qt's first frame (drawn)", "ms", m("program", "paint"), m("floor", "paint"))
    row("navigation to first paint (frame done)", "ms", m("program", "shown"), m("floor", "shown"))
    row("navigation to Start in the page", "ms", m("program", "start"), None)
    row("second visit: transferred", "kB", m("program", "warm_transferred", total),
        m("floor", "warm_transferred", total), 1)
    row("second visit: Qt's first frame (drawn)", "ms", m("program", "warm_paint"), m("floor", "warm_paint"))
    row("second visit: Start in the page", "ms", m("program", "warm_start"), None)
    row("click + F9 to its sentence (driver's trips)", "ms", m("program", "f9"), None)
    row("JS heap used, 1 s after first paint", "kB", m("program", "js_heap", lambda v: v / 1000),
        m("floor", "js_heap", lambda v: v / 1000))
    row("wasm memory, written pages", "kB", m("program", "wasm_written", lambda v: v / 1000),
        m("floor", "wasm_written", lambda v: v / 1000))
    row("wasm memory, size", "kB", m("program", "wasm_memory", lambda v: v / 1000),
        m("floor", "wasm_memory", lambda v: v / 1000))
    for label, key in (("written", "wasm_written"), ("size", "wasm_memory")):
        row(f"JS heap + wasm memory ({label})", "kB",
            *(median([(r["js_heap"] + r[key]) / 1000 for r in results[who]]) for who in ("program", "floor")))
    return lines


def main():
    args = sys.argv[1:]
    slow = args[:1] == ["--slow"]
    if slow:
        args = args[1:]
    runs, program_folder, floor_folder = int(args[0]), args[1], args[2]
    servers = [serve(program_folder), serve(floor_folder)]
    program_url, floor_url = servers[0][1], servers[1][1]
    browser = None
    results = {"program": [], "floor": []}
    try:
        browser = cdp.Browser(os.environ.get("CHROMIUM", "/usr/bin/chromium"))
        # One run of each first, not counted: the browser's own first start.
        one_run(browser, program_url, True, slow)
        one_run(browser, floor_url, False, slow)
        for i in range(runs):
            # In turn, the order swapped every run, so that drift cancels out.
            order = [("program", program_url), ("floor", floor_url)]
            for who, url in order if i % 2 == 0 else reversed(order):
                results[who].append(one_run(browser, url, who == "program", slow))
                print(f"run {i + 1}/{runs} {who}: first frame {results[who][-1]['paint']:.0f} ms",
                      file=sys.stderr, flush=True)
    finally:
        if browser:
            browser.close()
        for server, _ in servers:
            server.terminate()
            server.wait()
    if len(args) > 3:
        with open(args[3], "w") as f:
            json.dump(results, f, indent=1)
    for line in table(results, runs, {"program": program_folder, "floor": floor_folder}):
        print(line)
    sentences = {r["sentence"] for r in results["program"]}
    colours = {who: sorted({r["colours"] for r in results[who]}) for who in results}
    print()
    print(f"First frame: colours {colours['program']} (program) and {colours['floor']} (floor); "
          f"F9's sentence: {' / '.join(sorted(sentences))!r}")


if __name__ == "__main__":
    main()
