// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Keeps the page's own files in the browser, so that the page opens with the
// network there or not. Nothing of what a pupil does is kept: the page stores
// no marks, counts or settings, and this worker caches only the files below.
//
// A release is this version, and the files below with the digest of their
// contents, stamped in when the page is packed (stamp-release.cmake): every
// file of the page's folder but this script and the licences. A changed file
// changes this script, which the browser then installs at the next visit,
// fetching the new files; from the visit after that the page opens in the new
// release, and the old release's cache is gone.
'use strict';

const version = '@PROJECT_VERSION@';
const contents = 'unstamped';
// What the page loads, relative to this script.
const files = [];

// Several copies of the page may share a host under paths of their own: each
// keeps its own caches, named for its scope.
const cachePrefix = `velkaro ${self.registration.scope} `;
const cacheName = `${cachePrefix}${version} ${contents}`;
const page = new URL('index.html', self.registration.scope).href;

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
const sha256 = async (bytes) => hex(await crypto.subtle.digest('SHA-256', bytes));

// The files as the server has them now, past any copy the browser holds,
// kept only if they are the release this script was stamped for: a folder
// caught halfway through its update is tried again at the next visit. Each
// body is read as it comes, which frees its connection for the next file.
const fetchRelease = async () => {
  const fetched = await Promise.all(files.map(async (name) => {
    const response = await fetch(new Request(name, { cache: 'no-cache' }));
    if (!response.ok)
      throw new Error(`${name}: ${response.status}`);
    const bytes = await response.arrayBuffer();
    return { name, bytes, digest: await sha256(bytes), headers: response.headers };
  }));
  const digests = fetched.map((file) => `${file.name} ${file.digest}\n`).join('');
  if (await sha256(new TextEncoder().encode(digests)) !== contents)
    throw new Error('the server holds another release than this script');
  return fetched;
};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const fetched = await fetchRelease();
    const cache = await caches.open(cacheName);
    await Promise.all(fetched.map((file) => cache.put(new URL(file.name, self.registration.scope),
                                                      new Response(file.bytes, { headers: file.headers }))));
    // The page that brought the new release has all its files already: the
    // next visit may open in it at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name)));
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  url.hash = '';
  url.search = '';
  // The page is opened by its folder's address as well as by its own name.
  if (request.mode === 'navigate' && url.href === self.registration.scope)
    url.href = page;
  const name = url.href.startsWith(self.registration.scope) ? url.href.slice(self.registration.scope.length) : null;
  if (!files.includes(name))
    return;
  event.respondWith((async () => {
    const cached = await (await caches.open(cacheName)).match(url.href);
    return cached || fetch(request);
  })());
});
