# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced by the cross-build scripts, after common.sh: fetches a Debian source package into a
# folder, adding deb-src entries first where apt has none.
#
# The deb-src entries are copies of the machine's own deb entries for Debian
# (their URIs, suites, components and keyring), so a mirror or a proxy that the
# machine is set up for serves the sources too.

# The machine's deb entries that come from Debian, as "file:line", one each.
debian_binary_entries() {
  apt-get indextargets --format '$(SOURCESENTRY) $(ORIGIN) $(TARGET_OF)' 2>/dev/null |
    awk '$2 == "Debian" && $3 == "deb" { print $1 }' | sort -u
}

# Prints the deb-src twin of one entry: apt numbers the stanzas of a deb822
# file, and the lines of a one-line file.
source_twin() {
  local file=${1%:*} number=${1##*:}
  case $file in
    *.sources)
      awk -v wanted="$number" '
        /^#/ { next }
        /^[[:space:]]*$/ { if (inside) { inside = 0; if (stanza == wanted) exit } next }
        !inside { inside = 1; stanza++ }
        stanza != wanted { next }
        tolower($1) == "types:" { print "Types: deb-src"; next }
        { print }' "$file" ;;
    *)
      sed -n "${number}s/^[[:space:]]*deb[[:space:]]/deb-src /p" "$file" ;;
  esac
}

add_debian_source_entries() {
  local entries twins_822="" twins_list=""
  entries=$(debian_binary_entries)
  if [ -z "$entries" ]; then
    echo "debian-source: apt has no deb entry for Debian to take the sources from" >&2
    return 1
  fi
  local entry
  for entry in $entries; do
    case ${entry%:*} in
      *.sources) twins_822+=$(source_twin "$entry")$'\n\n' ;;
      *) twins_list+=$(source_twin "$entry")$'\n' ;;
    esac
  done
  echo "debian-source: adding deb-src entries beside the machine's deb entries" >&2
  local directory=/etc/apt/sources.list.d
  [ -z "$twins_822" ] || printf '%s' "$twins_822" | as_root tee "$directory/velkaro-deb-src.sources" >/dev/null
  [ -z "$twins_list" ] || printf '%s' "$twins_list" | as_root tee "$directory/velkaro-deb-src.list" >/dev/null
  apt_get update -q >/dev/null
}

# fetch_debian_source PACKAGE FOLDER: unpacks the source into FOLDER and prints
# the path of the unpacked tree.
fetch_debian_source() {
  local package=$1 folder=$2 tree
  if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    add_debian_source_entries || return 1
  fi
  (cd "$folder" && apt-get source -q "$package" >/dev/null) || {
    echo "debian-source: apt-get source $package failed" >&2
    return 1
  }
  tree=$(find "$folder" -maxdepth 1 -type d -name "$package-*" | head -1)
  [ -n "$tree" ] || { echo "debian-source: no $package tree in $folder" >&2; return 1; }
  echo "$tree"
}
