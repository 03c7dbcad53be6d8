// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// Painting: what the core last wrote, put on screen where it changed, and
// what a screen reader hears of it.
const announcement = document.getElementById('announcement');
const results = description.results.map(control); // in the core's order

// A sentence said again is news too: a screen reader speaks a live region
// only when its text changes.
const announce = (sentence) => {
  announcement.textContent = announcement.textContent === sentence ? `${sentence}\u00a0` : sentence;
};

// A result label draws each character in a cell of its own, as wide as its
// advance in whole pixels, so that a digit looks the same wherever it stands.
const showCaption = (label, caption) => {
  label.replaceChildren(...Array.from(caption, (character) => {
    const cell = document.createElement('span');
    cell.className = `c${character.charCodeAt(0)}`;
    cell.textContent = character;
    return cell;
  }));
};
const shownColours = cards.map((card) => card.style.color);
const shownCaptions = results.map((label) => label.textContent);
results.forEach((label, i) => showCaption(label, shownCaptions[i]));
const cssColour = (bgr) => `rgb(${bgr & 0xff}, ${(bgr >> 8) & 0xff}, ${(bgr >> 16) & 0xff})`;
function paint() {
  for (let card = 0; card < cards.length; ++card) {
    const colour = cssColour(core.card_colour(card));
    if (colour !== shownColours[card])
      cards[card].style.color = shownColours[card] = colour;
  }
  for (let label = 0; label < results.length; ++label) {
    const caption = text(core.caption(label), core.caption_length(label));
    if (caption !== shownCaptions[label])
      showCaption(results[label], shownCaptions[label] = caption);
  }
}

function toggled(announcementOf) {
  paint();
  cards.forEach((card, i) => card.setAttribute('aria-checked', String(!!core.is_marked(i))));
  announce(lastText(announcementOf()));
}
const toggleSuit = (suit) => { core.toggle_suit(suit); toggled(() => core.line_announcement(suit, -1)); };
const toggleRank = (rank) => { core.toggle_rank(rank); toggled(() => core.line_announcement(-1, rank)); };
const toggleAll = () => { core.toggle_all(); toggled(() => core.line_announcement(-1, -1)); };
const toggleCard = (card) => { core.toggle_card(card); toggled(() => core.card_announcement(card)); };
