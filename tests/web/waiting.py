"""Waiting for what a browser shows, for the browser tests' drivers
(cdp.py for chromium, marionette.py for Firefox): events, not fixed times."""

import time


class TimeoutError_(AssertionError):
    pass


def wait_until(what, check, timeout=30.0, poll=0.05):
    """Calls check() until it returns something true, which is returned;
    fails naming `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = check()
        if last:
            return last
        if time.monotonic() > deadline:
            raise TimeoutError_(f"timed out after {timeout:.0f} s waiting for {what} (last: {last!r})")
        time.sleep(poll)
