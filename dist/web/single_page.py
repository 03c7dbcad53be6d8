#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Makes the page's folder into one HTML file that opens from disk, offline,
with no server: the loader, the mirror's and the program's scripts inline, the
WebAssembly compressed inside it (the browser's own DecompressionStream unpacks
it), the icon as a data address, and the licences, with Velkaro's source, at its
foot; without the manifest and service worker of an installed page.

    single_page.py FOLDER OUTPUT
"""
import base64
import gzip
import html
import pathlib
import shutil
import subprocess
import sys

# The page fetches the program's WebAssembly by name, which a browser refuses
# for a page opened from disk: here it comes from the page.
EMBEDDED_FETCH = """
  <script>
    'use strict';
    (() => {
      const bytes = (id) => {
        const text = atob(document.getElementById(id).textContent.trim());
        const array = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i)
          array[i] = text.charCodeAt(i);
        return array;
      };
      const unpacked = (id, type) => new Response(
        new Blob([bytes(id)]).stream().pipeThrough(new DecompressionStream('gzip')),
        { headers: { 'Content-Type': type } });
      const files = {
        'velkaro.wasm': () => unpacked('velkaro.wasm.gz', 'application/wasm'),
      };
      // The licences travel compressed too, and are unpacked when opened.
      document.addEventListener('DOMContentLoaded', () => {
        const licences = document.getElementById('licences');
        licences.addEventListener('toggle', async () => {
          for (const packedText of licences.querySelectorAll('script[data-licence]')) {
            const text = document.createElement('pre');
            text.textContent = await unpacked(packedText.id, 'text/plain').text();
            packedText.replaceWith(text);
          }
        }, { once: true });
      });
      const fetchFromNetwork = window.fetch.bind(window);
      window.fetch = (resource, options) => {
        const name = String(resource).split('/').pop();
        return name in files ? Promise.resolve(files[name]()) : fetchFromNetwork(resource, options);
      };
    })();
  </script>
"""


def packed(path):
    """The file gzipped, by zopfli where the machine has it (some 4 % smaller), in base64."""
    if shutil.which("zopfli"):
        data = subprocess.run(["zopfli", "--gzip", "--i5", "-c", str(path)], capture_output=True, check=True).stdout
    else:
        data = gzip.compress(path.read_bytes(), 9, mtime=0)
    return base64.b64encode(data).decode("ascii")


def inline_script(path):
    """The script's text, which must not end the element that holds it."""
    text = path.read_text(encoding="utf-8")
    if "</script" in text.lower():
        sys.exit(f"single_page.py: {path.name} holds </script and cannot be inlined")
    return text


def main():
    folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = (folder / "index.html").read_text(encoding="utf-8")

    icon = base64.b64encode((folder / "velkaro.png").read_bytes()).decode("ascii")
    page = page.replace('href="velkaro.png"', f'href="data:image/png;base64,{icon}"')
    # A page from disk is no app to install, and keeps nothing for offline
    # visits (its own script knows): it needs neither the manifest nor the
    # home screen's icon.
    app_links = ('  <!-- An app to install: on a shelf, a home screen or a desktop. -->\n'
                 '  <link rel="manifest" href="manifest.webmanifest">\n'
                 '  <link rel="apple-touch-icon" href="apple-touch-icon.png">\n')
    if app_links not in page:
        sys.exit("single_page.py: the page links no manifest as expected")
    page = page.replace(app_links, "")

    for name in ("mirror.js", "velkaro.js"):
        page = page.replace(f'  <script src="{name}"></script>\n', f"  <script>\n{inline_script(folder / name)}\n  </script>\n")

    loader = inline_script(folder / "qtloader.js")
    data = f'\n  <script type="application/octet-stream" id="velkaro.wasm.gz">{packed(folder / "velkaro.wasm")}</script>'
    page = page.replace('  <script src="qtloader.js"></script>\n',
                        f"{data}\n{EMBEDDED_FETCH}  <script>\n{loader}\n  </script>\n")

    source = next(folder.glob("velkaro-*-source.tar.gz"))
    licences = "".join(f'\n      <h2>{html.escape(path.name)}</h2>\n      <script type="application/octet-stream"'
                       f' data-licence id="{html.escape(path.name)}">{packed(path)}</script>'
                       for path in sorted(folder.glob("*.txt"), key=lambda p: (p.name != "ABOUT-LICENCES.txt", p.name)))
    source_link = (f'\n      <p><a download="{source.name}" href="data:application/gzip;base64,'
                   f'{base64.b64encode(source.read_bytes()).decode("ascii")}">{source.name}</a></p>')
    foot = (f'  <details id="licences">\n    <summary>ライセンス (Licences)</summary>\n    <div>'
            f'{licences}{source_link}\n    </div>\n  </details>\n')
    page = page.replace("</main>\n", "</main>\n" + foot)
    if '<script src=' in page or 'id="licences"' not in page:
        sys.exit("single_page.py: the page is not laid out as expected")
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
