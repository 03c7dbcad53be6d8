#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Makes a page of the Japanese guide that opens from disk, from its Markdown,
as GitHub shows it (cmark-gfm): the links between the guide's parts go to
their pages, and the page brings its own style and nothing else.

    render_guide.py CMARK_GFM GUIDE.md PAGE.html
"""
import html
import re
import subprocess
import sys

STYLE = """\
:root { color-scheme: light dark; background: #ffffff; color: #1b1b1b; }
body { margin: 0 auto; max-width: 46em; padding: 1em 1.25em 3em;
       font-family: sans-serif; line-height: 1.8; overflow-wrap: anywhere; }
h1, h2, h3 { line-height: 1.4; }
a { color: #0645ad; }
@media (prefers-color-scheme: dark) {
  :root { background: #121212; color: #e8e8e8; }
  a { color: #8ab4f8; }
}
table { border-collapse: collapse; display: block; overflow-x: auto; }
th, td { border: 1px solid; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
code, pre { font-family: monospace; }
pre { overflow-x: auto; padding: 0.6em; border: 1px solid; }
blockquote { margin: 0.5em 0; padding-left: 1em; border-left: 0.3em solid; }"""


def main():
    cmark, source, output = sys.argv[1:]
    with open(source, encoding="utf-8") as guide:
        # The licence lines are the source's; the page says its own.
        text = "".join(line for line in guide if not line.startswith("<!-- SPDX-"))
    body = subprocess.run([cmark, "-e", "table"], input=text, capture_output=True, text=True, check=True).stdout
    # A line break after a Japanese sentence is the source's: a browser would
    # show it as a space. Code blocks keep theirs.
    body = "".join(part if part.startswith("<pre") else re.sub(r"(?<=[。」）])\n(?=[^<\n])", "", part)
                   for part in re.split(r"(<pre.*?</pre>)", body, flags=re.S))
    body = re.sub(r'href="([A-Za-z0-9_-]+)\.md(#[^"]*)?"', r'href="\1.html\2"', body)
    title = re.search(r"<h1>(.*?)</h1>", body).group(1)
    page = f"""<!DOCTYPE html>
<!-- SPDX-FileCopyrightText: 2026 The Velkaro developers -->
<!-- SPDX-License-Identifier: MIT -->
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(re.sub("<[^>]+>", "", html.unescape(title)), quote=False)}</title>
<style>
{STYLE}
</style>
</head>
<body>
<main>
{body}</main>
</body>
</html>
"""
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)


if __name__ == "__main__":
    main()
