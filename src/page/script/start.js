// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The window's start: its place in another site's frame, its first focus,
// the core, and the page's files kept for visits without the network.

// Inside another site's page the window scales to fit its frame, as a phone
// shows it; on its own page it keeps its size, and the browser's zoom its own.
if (window.top !== window.self) {
  const main = document.querySelector('main');
  const [width, height] = [main.scrollWidth, main.scrollHeight];
  const fit = () => {
    const scale = Math.min(1, innerWidth / width, innerHeight / height);
    main.style.zoom = scale < 1 ? String(scale) : '';
  };
  addEventListener('resize', fit);
  fit();
}

// As the desktop's window starts, unless the pupil has put the focus in it already.
if (!windowElement.contains(document.activeElement))
  suitButtons[0].focus({ preventScroll: true });

// Once the core runs, the browser keeps the page's files in the background
// for visits without the network. Where it cannot (a page from disk, over
// plain HTTP from another host, service workers turned off), the page works
// as it does without, and says nothing.
const keepForOffline = () => {
  if (!/^https?:$/.test(location.protocol) || !navigator.serviceWorker)
    return;
  navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' })
    // A later visit also asks for a new release, as a browser may not.
    .then((registration) => registration.active && registration.update())
    .catch(() => {});
};

(async () => {
  try {
    const started = await loadCore({ page: { report_error: (pointer, length) => showMessage(text(pointer, length)) } });
    if (!started) {
      close('Velkaro を開けません: ページのファイル velkaro.wasm が見つかりません。'
            + 'ページのフォルダーをそのまま置き直してください。');
    } else {
      core = started;
      takeWaitingInput();
      keepForOffline();
    }
  } catch (error) {
    close(`Velkaro を開始できませんでした: ${error.message || error}`);
  }
  // Input kept for a core that never came is never run.
  if (!core)
    waiting.length = 0;
})();
