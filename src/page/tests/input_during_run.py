# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""What a pupil does during a run is taken once the run has ended, in the
order it was made, as the desktop takes it: the run counts with the marks it
began with, and nothing is lost. The same holds for what is done while the
core is still arriving.

Driven through a site, which any engine's check gives: load(url), once the
page's script runs; click(x, y) in the page's viewport and key(name), either
at once; evaluate(expression).
"""
import json
import time

from installed_page import Failure

CASES = [  # name, the input made 0.1 s into a run of 32767, the cards marked after, the count box after, runs
    ("a card clicked", [("click", "Card(13)")], [13], "32767", 1),
    ("Tab, then a card's key on a row's button", [("key", "Tab"), ("key", "a")], [0], "32767", 1),
    ("実行 clicked again", [("click", "SSCommand1")], [], "32767", 2),
    ("Space on 実行", [("key", " ")], [], "32767", 2),
    ("a digit typed into the count box", [("click", "Text1"), ("key", "5")], [], "327675", 1),
    ("a card, then 実行", [("click", "Card(13)"), ("click", "SSCommand1")], [13], "32767", 2),
]
# Where the site presses Ctrl with a key, and can paste: 250 on the clipboard.
SHORTCUT_CASES = [
    ("a count pasted, then 実行", [("click", "Text1"), ("key", "Control+a"), ("key", "Control+v"),
                                   ("click", "SSCommand1")], [], "250", 2),
    # The box comes of the second 実行, and the Enter that waits after it closes it.
    ("a refused count, then Enter on its OK", [("click", "Text1"), ("key", "Control+a"), ("key", "a"),
                                                ("click", "SSCommand1"), ("key", "Enter")], [], "a", 1),
]

# The page's state as the checks read it; the results of each run, as a screen reader hears them.
WATCH_RUNS = """(() => {
  window.runsHeard = [];
  new MutationObserver(() => {
    const said = document.getElementById('announcement').textContent.trim();
    if (said.startsWith('試行回数')) runsHeard.push(said);
  }).observe(document.getElementById('announcement'), { childList: true, characterData: true, subtree: true });
})()"""
STATE = ("({ marked: [...document.querySelectorAll('#window [role=checkbox]')]"
         ".flatMap((c, i) => c.getAttribute('aria-checked') === 'true' ? [i] : []),"
         " count: document.querySelector('[data-name=Text1]').value, runs: window.runsHeard || [],"
         " box: !!document.querySelector('.message-box') })")


def centre(site, name):
    return site.evaluate(f"(r => [r.x + r.width / 2, r.y + r.height / 2])"
                         f"(document.querySelector('[data-name={json.dumps(name)}]').getBoundingClientRect())")


def wait_for_core(site, seconds=60):
    """Until the core answers: a card clicked twice is marked, then not."""
    state = "document.querySelector('[data-name=\"Card(51)\"]').getAttribute('aria-checked')"
    for wanted in ("true", "false"):
        site.click(*centre(site, "Card(51)"))
        deadline = time.monotonic() + seconds
        while site.evaluate(state) != wanted:
            if time.monotonic() > deadline:
                raise Failure("the page's core does not answer a click on a card")
            time.sleep(0.05)


def make(site, inputs):
    for kind, what in inputs:
        if kind == "click":
            site.click(*centre(site, what))
        else:
            site.key(what)


def hits(said):
    return int(said.split(" 合致件数 ")[1].split()[0])


def wait_for(site, marked, count, runs, seconds=60):
    """The state, once it is the one wanted or the seconds have passed."""
    deadline = time.monotonic() + seconds
    wanted = {"marked": marked, "count": count, "box": False}
    while (state := site.evaluate(STATE)) != state | wanted or len(state["runs"]) < runs:
        if time.monotonic() > deadline:
            break
        time.sleep(0.1)
    return state


def verify(state, name, marked, count, runs):
    if state["marked"] != marked or state["count"] != count or len(state["runs"]) != runs or state["box"]:
        raise Failure(f"{name}: after the run, the marked cards are {state['marked']}, the count box holds"
                      f" {state['count']!r}, the runs heard are {state['runs']}, a message box is"
                      f" {'open' if state['box'] else 'closed'}; wanted {marked}, {count!r}, {runs} runs, none open")
    # The first run counts with no mark and its own count; a second with what the input marked and typed.
    trials = [int(said.split()[1]) for said in state["runs"]]
    if hits(state["runs"][0]) != 0 or trials[0] != 32767 or (runs == 2 and trials[1] != int(count)) \
            or (runs == 2 and marked and hits(state["runs"][1]) == 0):
        raise Failure(f"{name}: the runs' matches are {state['runs']}")


def check_input_during_a_run(site, url, cases=CASES):
    """Each case on a fresh page. A case whose input came only after the run had
    ended (a machine too busy to make it in time) is made again."""
    for name, inputs, marked, count, runs in cases:
        for _ in range(3):
            site.load(url)
            wait_for_core(site)
            site.evaluate(WATCH_RUNS)
            site.evaluate("(b => { b.value = '32767'; document.querySelector('[data-name=SSCommand1]').focus(); })"
                          "(document.querySelector('[data-name=Text1]'))")
            site.click(*centre(site, "SSCommand1"))
            time.sleep(0.1)
            make(site, inputs)
            during = site.evaluate(STATE)
            if during["runs"]:
                continue
            if during["marked"] or during["count"] != "32767":
                raise Failure(f"{name}: input made during the run is taken inside it: {during}")
            verify(wait_for(site, marked, count, runs), name, marked, count, runs)
            break
        else:
            raise Failure(f"{name}: three times the run ended before the input was made")


def check_input_before_the_core(site, server):
    """The count typed, 実行 and a card clicked while the server holds the core
    back (chromium_page.Server's held): once it comes, the run counts with no
    mark, then the card is marked."""
    site.load(server.url + "index.html")
    site.evaluate(WATCH_RUNS)
    make(site, [("click", "Text1"), ("key", "End")] + [("key", "Backspace")] * 8
         + [("key", digit) for digit in "32767"] + [("click", "SSCommand1"), ("click", "Card(13)")])
    early = site.evaluate(STATE)
    if early["marked"] or early["runs"]:
        raise Failure(f"before the core came, input was taken: {early}")
    server.release()
    verify(wait_for(site, [13], "32767", 1), "made while the core arrived", [13], "32767", 1)
