// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// A run gives the display back once per frame, with as many trials in
// between as the desktop paints in that time (it paints every trial, some
// 32767 in 0.41 s), so that the counts are seen to settle as there; a slow
// machine runs fewer, for at most most of a 60 Hz frame. As on the desktop,
// what the pupil does meanwhile waits for the run's end (input.js).
let running = false;
const TrialsPerMillisecond = 80;
const SliceMilliseconds = 14;
const TrialsPerClockReading = 16;
let previousFrame = 0;

function runSlice(now) {
  const trials = Math.max(1, Math.round((now - previousFrame) * TrialsPerMillisecond));
  previousFrame = now;
  const end = performance.now() + SliceMilliseconds;
  let trialsRemain = true;
  for (let trial = 1; trialsRemain && trial <= trials; ++trial) {
    trialsRemain = !!core.run_next_trial();
    if (trial % TrialsPerClockReading === 0 && performance.now() >= end)
      break;
  }
  paint();
  if (trialsRemain) {
    requestAnimationFrame(runSlice);
  } else {
    running = false;
    announce(lastText(core.results_announcement()));
    // At the next frame: the run's last counts are seen, and heard, first.
    requestAnimationFrame(takeWaitingInput);
  }
}

// The count as the box held it when 実行 was pressed. A refused one brings the
// message box, from inside the core's call.
function startRun(count) {
  writeCountText(count);
  if (core.start_run()) {
    running = true;
    const now = performance.now();
    previousFrame = now - 1000 / 60;
    runSlice(now);
  }
}
