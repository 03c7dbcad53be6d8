// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The refused count's message box: modal, its OK focused, the focus back
// where it was once it closes. Its OK and Escape are taken as the window's
// other input is, which keeps everything else from the window while it shows
// (input.js); the controls under it stay where assistive technology has them,
// as taking them away and back again loses a screen reader its place.
//
// A screen reader speaks an alert whole as it appears in a page already
// there, as the desktop's own message box is spoken. So the box comes with its
// OK; its alert (the title and the sentence) comes into it once the browser
// has shown the box to assistive technology; and OK takes the focus once the
// alert has been shown too, to be said after it.
let messageBox = null;
let messageReturnTo = null;

// After the browser has shown the last change to assistive technology, while the box stays.
function afterTheNextFrame(box, then) {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    if (messageBox === box)
      then();
  }));
}

function showMessage(message) {
  messageReturnTo = document.activeElement;
  const box = messageBox = document.createElement('div');
  box.className = 'message-box';
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.className = 'button';
  ok.textContent = 'OK';
  box.append(ok);
  windowElement.append(box);
  const alert = document.createElement('div');
  alert.setAttribute('role', 'alert');
  const title = document.createElement('h2');
  title.textContent = 'Velkaro';
  const sentence = document.createElement('p');
  sentence.textContent = message;
  alert.append(title, sentence);
  afterTheNextFrame(box, () => {
    box.prepend(alert);
    afterTheNextFrame(box, () => {
      ok.focus({ preventScroll: true });
      takeWaitingInput();
    });
  });
}

function dismissMessage() {
  // The focus goes back before the box goes, so that it never falls to the
  // page, where a screen reader would look for the caret last seen there.
  const returnTo = messageReturnTo && windowElement.contains(messageReturnTo) ? messageReturnTo : runButton;
  document.getSelection()?.removeAllRanges();
  returnTo.focus({ preventScroll: true });
  messageBox.remove();
  messageBox = null;
}
