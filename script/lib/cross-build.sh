# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced by script/windows and script/web: what the two cross-builds share.
# Qt is built once from Debian's own qt6-base source into a cache outside the
# work tree (VELKARO_CACHE, by default ~/.cache/velkaro) that later runs reuse;
# then Velkaro is built against it and packed into a zip.
#
# The caller sets script_name, qt_prefix (under $cache) and build, and defines
# configure_qt SOURCE BUILD_DIR, which configures Qt for its platform. Patches
# in cmake/qt-patches/$script_name are applied to Qt's source first; a Qt built
# with other patches than those is built again.

cache=${VELKARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velkaro}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

# Each step is named, so that a failure says where it happened.
current_step="starting"
step() {
  current_step=$1
  echo "$script_name: $1" >&2
}
trap 'status=$?; [ "$status" -eq 0 ] || echo "$script_name: failed while $current_step (status $status)" >&2' EXIT

qt_patches=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/qt-patches/$script_name

# What a package built with this Qt must say of it: Debian's copyright file of
# qt6-base (the notices of the code compiled into Qt), the source's version and
# the patches applied to it.
keep_qt_notices() {
  local source=$1 notices=$qt_prefix/share/doc/qt6-base
  mkdir -p "$notices"
  cp "$source/debian/copyright" "$notices/copyright"
  dpkg-parsechangelog -l "$source/debian/changelog" -S Version >"$notices/debian-version"
  rm -rf "$notices/patches"
  [ ! -d "$qt_patches" ] || cp -r "$qt_patches" "$notices/patches"
}

# Whether the cached Qt was built with the patches the tree has now (one that
# kept none was built with none).
same_qt_patches() {
  local kept=$qt_prefix/share/doc/qt6-base/patches wanted=$qt_patches
  [ -d "$kept" ] || kept=/dev/null
  [ -d "$wanted" ] || wanted=/dev/null
  [ "$kept" = "$wanted" ] || diff -r -q "$wanted" "$kept" >/dev/null 2>&1
}

build_qt_once() {
  local platform=$1 work=$cache/qt-build-$script_name source built=false patch
  [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && built=true
  # A Qt built with other patches is built again, and so is one built before
  # its build was dated (its releases would carry its files' own times).
  if $built && { ! same_qt_patches || [ ! -f "$qt_prefix/share/doc/qt6-base/source-date-epoch" ]; }; then
    rm -rf "$qt_prefix"
    built=false
  fi
  $built && [ -f "$qt_prefix/share/doc/qt6-base/debian-version" ] && return
  rm -rf "$work" && mkdir -p "$work"
  step "fetching Debian's qt6-base source"
  source=$(fetch_debian_source qt6-base "$work")
  for patch in "$qt_patches"/*.patch; do
    [ -f "$patch" ] || continue
    step "patching Qt: $(basename "$patch")"
    patch -d "$source" -p1 --quiet <"$patch"
  done
  if ! $built; then
    # Dated as Debian dates its own build of this source: Qt's resources keep
    # each file's time otherwise, and a patched file is as new as the patching.
    local source_date
    source_date=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
    step "configuring Qt for $platform (log: $work/configure.log)"
    SOURCE_DATE_EPOCH=$source_date configure_qt "$source" "$work/build" >"$work/configure.log" 2>&1 ||
      { tail -40 "$work/configure.log" >&2; return 1; }
    step "building Qt for $platform into $qt_prefix (once; some 25 minutes on 2 cores)"
    SOURCE_DATE_EPOCH=$source_date cmake --build "$work/build"
    step "installing Qt for $platform"
    cmake --install "$work/build" >/dev/null
    mkdir -p "$qt_prefix/share/doc/qt6-base" && echo "$source_date" >"$qt_prefix/share/doc/qt6-base/source-date-epoch"
  fi
  keep_qt_notices "$source"
  rm -rf "$work"
}

# Builds Velkaro against the cached Qt (or with $toolchain, where set) into $build, packs the zip named by
# CPack and writes the source tarball beside it; sets zip and version. Further
# arguments go to CMake.
build_velkaro_zip() {
  step "building Velkaro (the configure step's log: $build/configure.log)"
  # CMake keeps the Qt a build first found: one made against another Qt starts afresh.
  if [ -n "${qt_prefix:-}" ] && [ -f "$build/CMakeCache.txt" ] &&
     ! grep -qxF "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  mkdir -p "$build"
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="${toolchain:-$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake}" \
    -DCMAKE_BUILD_TYPE=Release "$@" >"$build/configure.log" 2>&1 ||
    { tail -40 "$build/configure.log" >&2; return 1; }
  cmake --build "$build"
  step "packing the zip and the source tarball"
  # The zip's entries take their modes from the files CPack packs them from,
  # and their times in the time zone it runs in: UTC, whoever builds it.
  (cd "$build" && umask 022 && TZ=UTC cpack -G ZIP >/dev/null)
  cmake --build "$build" --target source_archive >/dev/null
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  zip=$(ls "$build"/velkaro-"$version"-*.zip)
  echo "$script_name: $zip ($(du -h "$zip" | cut -f1))" >&2
}

# write_sums FILE...: SHA256SUMS in $build, naming each release file given.
write_sums() {
  (cd "$build" && sha256sum "$@" >SHA256SUMS)
  sed "s/^/$script_name: /" "$build/SHA256SUMS" >&2
}

# check_rebuild COMMAND: the releases in $build made again from their source
# tarball, unpacked elsewhere, by COMMAND, must be the same bytes. Run inside a
# Debian root on behalf of the machine outside, it is left to the outside, so
# that the rebuild's own root sees the unpacked tarball and nothing of this
# checkout.
check_rebuild() {
  [ -z "${VELKARO_REBUILD_OUTSIDE:-}" ] || return 0
  step "building the releases again from their source tarball, elsewhere, and comparing"
  "$project/script/lib/rebuild-releases.sh" "$build" "$@"
}

# The helper that fetches Qt's source, checked in freshly bootstrapped Debian 12
# roots by the first cross-build test that runs after it changed.
check_debian_source_helper() {
  local lib=$(dirname "${BASH_SOURCE[0]}") stamp
  stamp=$cache/debian-source-checked-$(cat "$lib"/{debian-source,common,debian-root,check-debian-source}.sh |
                                       sha256sum | cut -c1-16)
  [ -f "$stamp" ] && return
  step "checking the Debian source helper in freshly bootstrapped Debian 12 roots"
  script/setup debootstrap
  as_root "$lib/check-debian-source.sh" "$cache"
  touch "$stamp"
}

# The releases carry Qt 6.8, a long-term release, from Debian 13's own source.
# On Debian 13 they are built here; elsewhere the caller hands the work to a
# Debian 13 root with in_debian_13_root.
machine_has_debian_13_qt() {
  case $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) in 6.8.*) return 0 ;; *) return 1 ;; esac
}

# in_debian_13_root PACKAGES COMMAND: runs the bash command in a Debian 13 root
# of this script's own, kept in the cache (bootstrapped once, with the
# comma-separated PACKAGES), with the project seen there at its own path. The
# root keeps its own cache, so Qt is built there once too. Each script has a
# root of its own: two that run at once could not share its mounts.
in_debian_13_root() {
  local packages=$1 command=$2 root=$cache/$script_name-debian-13/root
  [ "$(id -u)" -eq 0 ] || { echo "$script_name: building in a Debian 13 root needs root: run it with sudo" >&2; return 1; }
  source "$(dirname "${BASH_SOURCE[0]}")/debian-root.sh"
  step "installing debootstrap"
  script/setup --only debootstrap
  if [ ! -x "$root/usr/bin/apt-get" ] || [ ! -f "$root/.velkaro-complete" ]; then
    step "bootstrapping a Debian 13 root for the $script_name build in $root (once)"
    unmount_left_over "$root"
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    bootstrap_root trixie "$root" "$packages" "$cache"
    touch "$root/.velkaro-complete"
  fi
  trap 'status=$?; unmount_root_systems; [ "$status" -eq 0 ] || echo "$script_name: failed while $current_step (status $status)" >&2' EXIT
  mount_root_systems "$root"
  bind_into_root "$root" "$project"
  step "$command, in the Debian 13 root (its cache: $root/root/.cache/velkaro)"
  in_root "$root" "cd '$project' && VELKARO_REBUILD_OUTSIDE=1 $command"
  unmount_root_systems
}
