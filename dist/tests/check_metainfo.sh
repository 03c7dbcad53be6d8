#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Validates the metainfo with the machine's AppStream, 0.16 (Debian 12) or 1.0
# (Debian 13). Velkaro has no homepage, and invents none: AppStream 1.0 warns of
# a missing one, which here is only information; 0.16 has no such check, and
# refuses an override of a check it does not know.
#   check_metainfo.sh METAINFO
set -euo pipefail
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
overrides=()
if dpkg --compare-versions "$version" ge 1.0; then
  overrides=(--override=url-homepage-missing=info)
fi
appstreamcli validate --no-net "${overrides[@]}" "$1"
