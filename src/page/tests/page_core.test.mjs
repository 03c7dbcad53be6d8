// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The core as the page's script drives it, under node: velkaro.wasm loaded
// with the page's one import, asked what the page asks.
//
//     node --test page_core.test.mjs   (VELKARO_PAGE_CORE: the path of velkaro.wasm)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const bytes = readFileSync(process.env.VELKARO_PAGE_CORE);

async function loadCore() {
  const reported = [];
  let memory = null;
  const decoder = new TextDecoder('utf-16le');
  const text = (pointer, length) => decoder.decode(new Uint16Array(memory.buffer, pointer, length));
  const imports = {
    page: { report_error: (pointer, length) => reported.push(text(pointer, length)) },
    env: { emscripten_notify_memory_growth: () => {} },
  };
  const { instance } = await WebAssembly.instantiate(bytes, imports);
  const core = instance.exports;
  memory = core.memory;
  core._initialize();
  core.start(12345);
  return {
    core,
    reported,
    caption: (label) => text(core.caption(label), core.caption_length(label)),
    said: (pointer) => text(pointer, core.text_length()),
    marked: () => Array.from({ length: 52 }, (_, card) => card).filter((card) => core.is_marked(card)),
    run(count) {
      const room = new Uint16Array(memory.buffer, core.count_text(count.length), count.length);
      for (let i = 0; i < count.length; ++i)
        room[i] = count.charCodeAt(i);
      if (!core.start_run())
        return false;
      while (core.run_next_trial());
      return true;
    },
  };
}

const range = (from, to) => Array.from({ length: to - from }, (_, i) => from + i);

test('toggles mark, colour and announce the cards they cover', async () => {
  const page = await loadCore();
  const { core } = page;
  core.toggle_suit(1);
  assert.deepEqual(page.marked(), range(13, 26));
  assert.equal(page.said(core.line_announcement(1, -1)), 'ハートの行、13 枚のうち 13 枚に印');
  assert.equal(core.card_colour(13), 0x0000ffff, 'a marked card is yellow');
  assert.equal(core.card_colour(0), 0x00e0e0e0, 'the rest light grey');
  core.toggle_rank(0);
  assert.deepEqual(page.marked(), [0, ...range(14, 26), 26, 39]);
  assert.equal(page.said(core.line_announcement(-1, 0)), 'A の列、4 枚のうち 3 枚に印');
  core.toggle_card(13);
  assert.equal(page.said(core.card_announcement(13)), 'ハートのA に印');
  core.toggle_all();
  assert.equal(page.said(core.line_announcement(-1, -1)), 'すべて、52 枚のうち 36 枚に印');
  // What no control names changes nothing.
  const before = page.marked();
  for (const card of [-1, 52, 1000])
    core.toggle_card(card);
  core.toggle_suit(4);
  core.toggle_rank(13);
  assert.deepEqual(page.marked(), before);
});

test('a run counts, formats and announces its trials', async () => {
  const page = await loadCore();
  page.core.toggle_suit(0);
  assert.ok(page.run('1000'));
  assert.equal(page.caption(0), '1000');
  const hits = Number(page.caption(1));
  assert.ok(hits > 150 && hits < 350, `${hits} of 1000 draws on 13 marked cards`);
  assert.equal(page.caption(2), (hits / 1000).toFixed(3));
  assert.equal(page.said(page.core.results_announcement()), `試行回数 1000 合致件数 ${hits} 確率 ${page.caption(2)}`);
  // The drawn card is shown red until the run ends, then restored.
  assert.ok(range(0, 52).every((card) => page.core.card_colour(card) !== 0x000000ff));
  assert.deepEqual(page.reported, []);
});

const counts = [
  // name, text, trials run or, for a refused text, what the message quotes of it
  // (null: it names no text); a refused text changes neither marks nor results.
  ['plain digits', '250', 250],
  ['full-width digits', '１０', 10],
  ['a plus sign and blanks', ' +7 ', 7],
  ['blanks from a pasted line break', '30\t\t', 30],
  ['the largest count', '32767', 32767],
  ['zero', '0', 0],
  ['a negative count', '-5', 0],
  ['letters', 'abc', '「abc」'],
  ['an empty box', '', null],
  ['digits and letters', '12abc', '「12abc」'],
  ['a fraction', '2.5', '「2.5」'],
  ['past the largest', '40000', '「40000」'],
  ['a line break inside', '1\t0', '「1\ufffd0」'],
  // Each half of its surrogate pair stands in alone, as the desktop shows it.
  ['an emoji', '🂡', '「\ufffd\ufffd」'],
  ['markup', '<b>1</b>', '「<b>1</b>」'],
  ['40 000 characters', '9'.repeat(40000), '「99999'],
];
for (const [name, text, outcome] of counts) {
  test(`the count box holding ${name}`, async () => {
    const page = await loadCore();
    page.core.toggle_card(5);
    const ran = page.run(text);
    if (typeof outcome === 'number') {
      assert.deepEqual(page.reported, []);
      assert.equal(page.caption(0), String(outcome));
    } else {
      assert.equal(ran, false);
      assert.equal(page.reported.length, 1, 'one message box');
      assert.ok(page.reported[0].length < 400, 'the message quotes a long text in part');
      if (outcome)
        assert.ok(page.reported[0].includes(outcome), page.reported[0]);
      else
        assert.doesNotMatch(page.reported[0], /「/u);
      assert.deepEqual([page.caption(0), page.caption(1), page.caption(2)], ['0', '0', '0.000'], 'results untouched');
    }
    assert.deepEqual(page.marked(), [5], 'marks untouched');
  });
}

test('a row\'s and a column\'s keys name one card', async () => {
  const { core } = await loadCore();
  const key = (character) => character.charCodeAt(0);
  assert.equal(core.card_of_key(1, -1, key('5')), 17);
  assert.equal(core.card_of_key(1, -1, key('0')), 22);
  assert.equal(core.card_of_key(1, -1, key('1')), 22);
  assert.equal(core.card_of_key(3, -1, key('k')), 51);
  assert.equal(core.card_of_key(3, -1, key('K')), 51);
  assert.equal(core.card_of_key(-1, 0, key('h')), 13);
  assert.equal(core.card_of_key(-1, 12, key('C')), 51);
  assert.equal(core.card_of_key(1, -1, key('x')), -1);
  assert.equal(core.card_of_key(-1, 0, key('5')), -1);
});
