# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""How the page's window looks in Chromium, read from screenshots: real glyphs
in its captions, drawn right at every zoom and whole on a phone, and its face
kept under a dark scheme and forced colours, also when the scheme changes
during a run. Used by check_web_zip.py."""
import itertools

import window_look as look
from chromium_page import BOX_UP, HEARTS, MESSAGE_BOX, fail, until
from page_access import dismiss_message_box
from window_description import CONTROLS, rect

# The captions read from screenshots, with the characters each shows.
CAPTIONS = {label: (rect(label), len(CONTROLS[label]["name"])) for label in ("Label5", "Label2", "Label4", "Label1")}
RUN_BUTTON = (lambda x, y, width, height, bevel=4: (x + bevel, y + bevel, width - 2 * bevel, height - 2 * bevel))(
    *rect("SSCommand1"))  # inside its bevel
HEARTS_MARKED = list(range(13, 26))


def ink_cells(shot, area, characters):
    """The caption's ink, cut into one cell per character."""
    cells = [[sum(pixel) < 300 for pixel in row] for row in shot.region(*area)]
    inked = [x for x in range(len(cells[0])) if any(row[x] for row in cells)]
    if not inked:
        return []
    left, right = inked[0], inked[-1] + 1
    width = (right - left) / characters
    return [look.columns(cells, round(left + i * width), round(left + (i + 1) * width)) for i in range(characters)]


def has_real_glyphs(shot, area, characters):
    """A font without the characters draws the same empty box for each of them."""
    cells = ink_cells(shot, area, characters)
    if len(cells) != characters:
        return False
    return all(a != b for a, b in itertools.combinations(cells, 2))


def check_real_glyphs(shot):
    for label, (area, characters) in CAPTIONS.items():
        if not has_real_glyphs(shot, area, characters):
            fail(f"{label} shows no real glyphs")
    run_cells = ink_cells(shot, RUN_BUTTON, 2)
    if len(run_cells) != 2 or run_cells[0] == run_cells[1]:
        fail("the run button's caption shows no real glyphs")


def cards_drawn(page):
    """The yellow cards and the light grey ones, as shown."""
    shot = page.shot()
    return shot.cards_showing(look.YELLOW), shot.cards_showing(look.LIGHT_GREY)


def verify_hearts_marked(page, when):
    """The hearts yellow and the rest light grey, once the window shows them so."""
    wanted = (HEARTS_MARKED, [card for card in range(52) if card not in HEARTS_MARKED])
    yellow, grey = until(lambda: cards_drawn(page), lambda drawn: drawn == wanted)
    if (yellow, grey) != wanted:
        fail(f"{when}: the cards are not drawn right: yellow {yellow}, {len(grey)} light grey")


def emulate(browser, page, ratio, width=800, height=600, mobile=False, url=None):
    """Has the browser emulate a screen; given the page's address, loads it afresh there."""
    page.ratio = ratio
    browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                 mobile=mobile)
    if url:
        page.load(url)
    else:
        browser.until(f"devicePixelRatio === {ratio}", f"a device pixel ratio of {ratio}")


# The media features of a pupil's colour scheme: the desktop's dark mode, and a
# contrast theme whose colours the browser forces on the page's own elements.
SCHEMES = {"a dark scheme": [{"name": "prefers-color-scheme", "value": "dark"}],
           "forced colours": [{"name": "forced-colors", "value": "active"},
                              {"name": "prefers-color-scheme", "value": "dark"}]}


def verify_face(page, what, expected_yellow=()):
    """Every picture and text stands out from its ground, and the cards show
    their three states apart: the marked yellow, the rest light grey."""
    yellow = list(expected_yellow)
    grey = [card for card in range(52) if card not in yellow]

    def drawn():
        shot = page.shot()
        return shot, look.face_failures(shot), shot.cards_showing(look.YELLOW), shot.cards_showing(look.LIGHT_GREY)
    shot, failures, shown_yellow, shown_grey = until(drawn, lambda seen: not seen[1] and seen[2:] == (yellow, grey))
    if failures:
        fail(f"{what}: " + "; ".join(failures))
    if (shown_yellow, shown_grey) != (yellow, grey):
        fail(f"{what}: the yellow cards are {shown_yellow}, the light grey {shown_grey}")
    return shot


def check_colour_schemes(browser, page, url, shapes):
    """Under each scheme, as loaded and as changed while a run goes on: the
    window keeps the face it has, and the message box of a refused count too."""
    for scheme, features in SCHEMES.items():
        browser.send("Emulation.setEmulatedMedia", features=features)
        if not browser.evaluate(f"matchMedia('({features[0]['name']}: {features[0]['value']})').matches"):
            fail(f"Chromium does not take {scheme}: the check would show nothing")
        page.load(url)
        verify_face(page, f"under {scheme}")
        page.click(HEARTS)
        page.expect_yellow(HEARTS_MARKED, f"under {scheme}, after a click on the hearts")
        before = page.shot()
        page.run("abc")
        browser.until(BOX_UP, f"a message box under {scheme}, OK focused")
        box = page.shot().region(*MESSAGE_BOX)
        if box == before.region(*MESSAGE_BOX):
            fail(f"under {scheme} a refused count brings up no message box on screen")
        ratio, ink, ground = look.text_contrast(box)
        if ratio < 4.5:
            fail(f"under {scheme} the message box's text is {look.hex_colour(ink)} on {look.hex_colour(ground)}:"
                 f" {ratio:.2f} : 1")
        dismiss_message_box(browser, page)
    # The scheme changes mid-run: the run goes on to its end, the marks stay.
    browser.send("Emulation.setEmulatedMedia", features=[])
    page.load(url)
    page.click(HEARTS)
    page.expect_yellow(HEARTS_MARKED, "before the scheme changes")
    page.run("32767")
    browser.until("(n => n > 0 && n < 32767)(+document.querySelector('[data-name=TrialLabel]').textContent)",
                  "a long run going on")
    browser.send("Emulation.setEmulatedMedia", features=SCHEMES["a dark scheme"])
    page.wait_for_count(shapes, "32767")
    verify_face(page, "after the scheme turned dark mid-run", HEARTS_MARKED)
    browser.send("Emulation.setEmulatedMedia", features=[])


def check_every_zoom(browser, page, url):
    """A page zoomed out has a device pixel ratio below 1, a high-density screen
    one above: the window is drawn whole, its cards in their places and colours,
    at load and when the ratio changes afterwards. A phone held upright
    (360 × 640) shows the page scaled down: the whole window, nothing cut off,
    no sideways scrolling, drawn right."""
    for ratio in (0.5, 0.75, 0.9, 1, 1.25, 2):
        emulate(browser, page, ratio, url=url)
        page.click(HEARTS)
        verify_hearts_marked(page, f"at a device pixel ratio of {ratio}")
    for ratio in (0.75, 1.5, 0.5):
        emulate(browser, page, ratio)
        verify_hearts_marked(page, f"after the ratio changed to {ratio}")
    for ratio in (1, 3):
        emulate(browser, page, ratio, width=360, height=640, mobile=True, url=url)
        seen, page_width, right, bottom = browser.evaluate(
            "(() => { const r = document.getElementById('window').getBoundingClientRect();"
            " return [[visualViewport.width, visualViewport.height], document.documentElement.scrollWidth,"
            " r.right, r.bottom]; })()")
        if page_width > seen[0] or right > seen[0] or bottom > seen[1]:
            fail(f"on a phone at ratio {ratio} the window is cut off: {seen} shown of a page {page_width} wide,"
                 f" the window reaching {right} x {bottom}")
        yellow, grey = until(lambda: cards_drawn(page), lambda drawn: drawn == ([], list(range(52))))
        if yellow or len(grey) != 52:
            fail(f"on a phone at ratio {ratio} the window is not drawn right")
    browser.send("Emulation.clearDeviceMetricsOverride")
