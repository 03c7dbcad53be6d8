// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Runs a program built for the browser under node as a native program runs:
// the arguments after its path are its own, its output goes to the terminal
// and its exit status becomes node's. Qt builds a program as a module that only
// defines a factory, so node alone would load it and run nothing.
//
//   node run-under-node.js PROGRAM.js [ARGUMENT...]
'use strict';
const fs = require('fs');
const path = require('path');

// Qt Core asks the browser's navigator for the user's languages, which node has
// only from version 21: none here, so Qt takes its default locale.
globalThis.navigator ??= { languages: [] };

const [program, ...programArguments] = process.argv.slice(2);
const createInstance = require(path.resolve(program));
const line = (descriptor) => (text) => fs.writeSync(descriptor, text + '\n');

createInstance({
  arguments: programArguments,
  // Handed over: the module would fetch() it, which node has only for URLs.
  wasmBinary: fs.readFileSync(path.resolve(program).replace(/\.js$/, '.wasm')),
  print: line(1),
  printErr: line(2),
  // Called when main returns or exit() is called, whatever else is pending.
  quit: (status) => process.exit(status),
}).catch((error) => {
  fs.writeSync(2, `${program}: ${error}\n`);
  process.exit(1);
});
