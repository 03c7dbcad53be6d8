#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Makes the page's folder into one HTML file that opens from disk, offline,
with no server: the core's WebAssembly compressed inside it (the browser's own
DecompressionStream unpacks it), the icon and the window's face in full as data
addresses, and the licences at its foot; without the manifest and service
worker of an installed page.

    single_page.py FOLDER OUTPUT
"""
import base64
import gzip
import html
import pathlib
import re
import shutil
import subprocess
import sys

# The page fetches the core's WebAssembly by name, which a browser refuses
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
      window.fetch = (resource, options) => (String(resource).split('/').pop() === 'velkaro.wasm'
        ? Promise.resolve(unpacked('velkaro.wasm.gz', 'application/wasm')) : fetchFromNetwork(resource, options));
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


def main():
    folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = (folder / "index.html").read_text(encoding="utf-8")

    icon = re.search(r'<link rel="icon" type="image/png" href="([^"]+)">', page)
    if not icon:
        sys.exit("single_page.py: the page links no icon")
    icon_data = base64.b64encode((folder / icon.group(1)).read_bytes()).decode("ascii")
    page = page.replace(f'href="{icon.group(1)}"', f'href="data:image/png;base64,{icon_data}"', 1)
    # A page from disk is no app to install, keeps nothing for offline visits
    # (its own script knows), and asks nothing of the disk ahead: what only a
    # page served needs goes.
    page, served = re.subn(r" *<link [^>]* data-served>\n", "", page)
    if served == 0:
        sys.exit("single_page.py: the page marks nothing as a served page's only")
    font = next(folder.glob("*.woff2"))
    page = page.replace(f"url({font.name})",
                        f"url(data:font/woff2;base64,{base64.b64encode(font.read_bytes()).decode('ascii')})")
    data = f'  <script type="application/octet-stream" id="velkaro.wasm.gz">{packed(folder / "velkaro.wasm")}</script>'

    licences = "".join(f'\n      <h2>{html.escape(path.name)}</h2>\n      <script type="application/octet-stream"'
                       f' data-licence id="{html.escape(path.name)}">{packed(path)}</script>'
                       for path in sorted(folder.glob("*.txt"), key=lambda p: (p.name != "ABOUT-LICENCES.txt", p.name)))
    foot = (f'  <footer>\n  <details id="licences">\n    <summary>ライセンス (Licences)</summary>\n    <div>'
            f'{licences}\n    </div>\n  </details>\n  </footer>\n')
    page = page.replace("</main>\n", "</main>\n" + foot + data + EMBEDDED_FETCH, 1)
    if '<script src=' in page or 'id="licences"' not in page or "url(velkaro" in page:
        sys.exit("single_page.py: the page is not laid out as expected")
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
