#!/usr/bin/env python3
"""Gives a built page the Content-Security-Policy it lives under, as a <meta>
in its head: its own inline scripts and styles by their SHA-256 hashes, and
nothing else inline; the WebAssembly compiled from the page's own bytes; the
worker, the icons and the manifest from the page's folder. Writes the same
policy beside the page (PAGE.csp, for vevuvi.html vevuvi.csp), for a server
that sets it as a header.
  content_policy.py PAGE.html"""
import base64
import hashlib
import re
import sys

page_path = sys.argv[1]
with open(page_path, encoding="utf-8") as f:
    page = f.read()

# A policy from an earlier run goes first: the hashes are of this build.
page = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>\n?', "", page)


def hashes(pattern):
    found = []
    for body in re.findall(pattern, page, flags=re.S):
        digest = base64.b64encode(hashlib.sha256(body.encode("utf-8")).digest()).decode("ascii")
        found.append(f"'sha256-{digest}'")
    return " ".join(dict.fromkeys(found))


# Scripts without a type run; a data block (type="application/...") does not.
scripts = hashes(r"<script>(.*?)</script>")
styles = hashes(r"<style>(.*?)</style>")
policy = "; ".join([
    "default-src 'none'",
    f"script-src {scripts} 'wasm-unsafe-eval'",
    f"style-src {styles}",
    "img-src 'self' data: blob:",
    "manifest-src 'self' blob:",
    "worker-src 'self'",
    "connect-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
])
meta = f'<meta http-equiv="Content-Security-Policy" content="{policy}">\n'
charset = '<meta charset="utf-8">\n'
if charset not in page:
    sys.exit(f"{page_path}: no {charset.strip()} to put the policy after")
page = page.replace(charset, charset + meta, 1)
with open(page_path, "w", encoding="utf-8") as f:
    f.write(page)
with open(re.sub(r"\.html$", "", page_path) + ".csp", "w", encoding="utf-8") as f:
    f.write(policy + "\n")
