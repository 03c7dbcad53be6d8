// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The core's binding: the module, its memory, and the texts it hands over as
// UTF-16 there. core stays null until the module has started, so that nothing
// runs against a half-started one.
let core = null;
let memory = null;
const decoder = new TextDecoder('utf-16le');
const text = (pointer, length) => decoder.decode(new Uint16Array(memory.buffer, pointer, length));
const lastText = (pointer) => text(pointer, core.text_length());

// Fetched, compiled while it downloads (where a server names it otherwise than
// application/wasm, once it has) and started with the browser's own random
// seed; null where the page's folder has no core.
async function loadCore(imports) {
  const response = await fetch('velkaro.wasm').catch(() => null);
  if (!response || !response.ok)
    return null;
  const module = await WebAssembly.compileStreaming(response.clone())
    .catch(async () => WebAssembly.compile(await response.arrayBuffer()));
  const { exports } = await WebAssembly.instantiate(module, {
    ...imports,
    // The memory grew: the script reads it afresh at every call anyway.
    env: { emscripten_notify_memory_growth: () => {} },
  });
  memory = exports.memory;
  exports._initialize();
  exports.start(crypto.getRandomValues(new Uint32Array(1))[0]);
  return exports;
}

// The count box's text, where the core reads it at a run's start.
function writeCountText(count) {
  const room = new Uint16Array(memory.buffer, core.count_text(count.length), count.length);
  for (let i = 0; i < count.length; ++i)
    room[i] = count.charCodeAt(i);
}
