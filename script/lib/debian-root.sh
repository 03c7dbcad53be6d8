# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced after common.sh: fresh Debian roots, bootstrapped from the archive
# that this machine's own apt configuration takes Debian from, for the checks
# that try the project as a new user of a release would.

# debian_codename 12|13|14|testing|CODENAME: the release's codename.
debian_codename() {
  case $1 in
    12|bookworm) echo bookworm ;;
    13|trixie) echo trixie ;;
    14|testing|forky) echo forky ;;
    *) echo "unknown Debian release: $1 (12, 13 or testing)" >&2; return 1 ;;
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
  local codename=$1 root=$2 packages=$3 cache=$4 archive tarball script part
  archive=$(debian_archive) || return 1
  tarball=$cache/debootstrap-$codename-$(sha256sum <<<"$packages" | cut -c1-8).tar.gz
  # Every Debian release since 8 is bootstrapped alike; this machine's
  # debootstrap may be older than the release and not know its name.
  script=/usr/share/debootstrap/scripts/sid
  if [ ! -f "$tarball" ]; then
    echo "bootstrapping Debian $codename from $archive (its packages kept in $tarball)" >&2
    mkdir -p "$cache"
    # A part of its own: another script may be making the same tarball now.
    part=$(mktemp "$tarball.part.XXXXXX")
    debootstrap --variant=minbase --include="$packages" --make-tarball="$part" \
      "$codename" "$(mktemp -d)" "$archive" "$script" >/dev/null
    mv "$part" "$tarball"
  fi
  debootstrap --variant=minbase --include="$packages" --unpack-tarball="$tarball" \
    "$codename" "$root" "$archive" "$script" >/dev/null
  # The archive this machine reaches may be a snapshot whose testing suite has
  # passed the date its Release file is valid until; what a test root installs
  # is the same either way. A user's own apt is never told this.
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99snapshot-archive"
}

# mount_root_systems ROOT: the kernel's file systems and the host's devices in
# ROOT, for a chroot; each mount point is added to the array root_mounts, which
# unmount_root_systems takes down in the reverse order.
root_mounts=()
mount_root_systems() {
  local root=$1 point
  unmount_left_over "$root"
  for point in proc sys dev dev/pts; do
    case $point in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount -t sysfs sysfs "$root/sys" ;;
      *) mount --bind "/$point" "$root/$point" ;;
    esac
    root_mounts+=("$root/$point")
  done
  mount -t tmpfs tmpfs "$root/dev/shm" && root_mounts+=("$root/dev/shm")
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  share_local_authorities "$root"
}
# share_local_authorities ROOT: the certificate authorities this machine adds
# to Debian's (a network that reaches the internet through a proxy of its
# own needs them), trusted in ROOT too, where it has Debian's certificates.
share_local_authorities() {
  local root=$1 local_authorities=/usr/local/share/ca-certificates
  compgen -G "$local_authorities/*.crt" >/dev/null || return 0
  [ -x "$root/usr/sbin/update-ca-certificates" ] || return 0
  diff -qr "$local_authorities" "$root$local_authorities" >/dev/null 2>&1 && return 0
  mkdir -p "$root$local_authorities"
  cp "$local_authorities"/*.crt "$root$local_authorities/"
  chroot "$root" update-ca-certificates >/dev/null 2>&1
}
# bind_into_root ROOT FOLDER [INSIDE]: FOLDER seen in ROOT at INSIDE (by default
# at the same path).
bind_into_root() {
  local inside=$1${3:-$2}
  mkdir -p "$inside"
  mount --bind "$2" "$inside"
  root_mounts+=("$inside")
}
# unmount_left_over ROOT: what a run that was stopped left mounted in ROOT.
unmount_left_over() {
  findmnt -rn -o TARGET | awk -v root="$1/" 'index($0, root) == 1' | sort -r | xargs -r -n1 umount -l
}
unmount_root_systems() {
  local i
  for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do umount -l "${root_mounts[i]}" 2>/dev/null || true; done
  root_mounts=()
}
# in_root ROOT COMMAND: runs the bash command in ROOT as a fresh login would.
in_root() {
  chroot "$1" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 bash -c "$2"
}
