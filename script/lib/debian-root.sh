# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced after common.sh: fresh Debian roots, bootstrapped from the archive
# that this machine's own apt configuration takes Debian from, for the checks
# that try the project as a new user of a release would.

# debian_codename 12|13|CODENAME: the release's codename.
debian_codename() {
  case $1 in
    12|bookworm) echo bookworm ;;
    13|trixie) echo trixie ;;
    *) echo "unknown Debian release: $1 (12 or 13)" >&2; return 1 ;;
  esac
}

# The archive of the machine's deb entry for Debian's main suite.
debian_archive() {
  local archive
  archive=$(apt-get indextargets --format '$(ORIGIN) $(RELEASE) $(TARGET_OF) $(SITE)' 2>/dev/null |
            awk '$1 == "Debian" && $3 == "deb" && $2 !~ /-/ { print $4; exit }')
  [ -n "$archive" ] || { echo "this machine's apt has no deb entry for Debian to bootstrap from" >&2; return 1; }
  echo "$archive"
}

# bootstrap_root CODENAME ROOT PACKAGES CACHE: a minbase root with those further
# packages (comma-separated) in ROOT; its packages are kept in CACHE as a tarball
# after the first time.
bootstrap_root() {
  local codename=$1 root=$2 packages=$3 cache=$4 archive tarball
  archive=$(debian_archive) || return 1
  tarball=$cache/debootstrap-$codename-$(sha256sum <<<"$packages" | cut -c1-8).tar.gz
  if [ ! -f "$tarball" ]; then
    echo "bootstrapping Debian $codename from $archive (its packages kept in $tarball)" >&2
    mkdir -p "$cache"
    debootstrap --variant=minbase --include="$packages" --make-tarball="$tarball.part" \
      "$codename" "$(mktemp -d)" "$archive" >/dev/null
    mv "$tarball.part" "$tarball"
  fi
  debootstrap --variant=minbase --include="$packages" --unpack-tarball="$tarball" \
    "$codename" "$root" "$archive" >/dev/null
}
