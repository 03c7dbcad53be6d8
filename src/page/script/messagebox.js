// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The refused count's message box: modal, its OK focused, the focus back
// where it was once it closes. Its OK and Escape are taken as the window's
// other input is (input.js).
let messageBox = null;
let messageReturnTo = null;
let messageUnder = [];

function showMessage(message) {
  messageReturnTo = document.activeElement;
  messageBox = document.createElement('div');
  messageBox.className = 'message-box';
  messageBox.setAttribute('role', 'alertdialog');
  messageBox.setAttribute('aria-modal', 'true');
  messageBox.setAttribute('aria-labelledby', 'message-title');
  messageBox.setAttribute('aria-describedby', 'message-text');
  const title = document.createElement('h2');
  title.id = 'message-title';
  title.textContent = 'Velkaro';
  const sentence = document.createElement('p');
  sentence.id = 'message-text';
  sentence.textContent = message;
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.className = 'button';
  ok.textContent = 'OK';
  messageBox.append(title, sentence, ok);
  messageUnder = [...windowElement.children];
  for (const element of messageUnder)
    element.inert = true;
  windowElement.append(messageBox);
  ok.focus({ preventScroll: true });
}

function dismissMessage() {
  messageBox.remove();
  messageBox = null;
  for (const element of messageUnder)
    element.inert = false;
  const returnTo = messageReturnTo && windowElement.contains(messageReturnTo) ? messageReturnTo : runButton;
  returnTo.focus({ preventScroll: true });
}
