# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Releases that anyone can rebuild to the same bytes (docs/releases.md), built
# with the hardening Debian gives its packages.

# The one time a release carries, SOURCE_DATE_EPOCH: the environment's where it
# sets one, else the time the source tarball was made with, else the commit's,
# else (a copy of the tree with neither) the release date's noon.
set(VELKARO_SOURCE_DATE_FILE .source-date-epoch)
set(source_date_file ${PROJECT_SOURCE_DIR}/${VELKARO_SOURCE_DATE_FILE})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_date "$ENV{SOURCE_DATE_EPOCH}")
    set(source_date_from "the environment")
elseif(EXISTS ${source_date_file})
    file(STRINGS ${source_date_file} source_date LIMIT_COUNT 1)
    set(source_date_from "${VELKARO_SOURCE_DATE_FILE}")
else()
    find_program(GIT git)
    if(GIT AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT} -c safe.directory=${PROJECT_SOURCE_DIR} -C ${PROJECT_SOURCE_DIR}
                        log -1 --format=%ct HEAD
                        OUTPUT_VARIABLE source_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(source_date)
            set(source_date_from "the last commit")
        endif()
    endif()
endif()
if(NOT source_date_from)
    execute_process(COMMAND date -u -d "${VELKARO_RELEASE_DATE} 12:00" +%s
                    OUTPUT_VARIABLE source_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(source_date_from "the release date")
    message(STATUS "No Git checkout and no ${VELKARO_SOURCE_DATE_FILE}: the releases carry ${VELKARO_RELEASE_DATE}")
endif()
if(NOT source_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No time for the release: SOURCE_DATE_EPOCH from ${source_date_from} is "
                        "\"${source_date}\". Build from a Git checkout or the source tarball, or set "
                        "SOURCE_DATE_EPOCH to the seconds since 1970.")
endif()
set(VELKARO_SOURCE_DATE_EPOCH ${source_date} CACHE INTERNAL "The time the releases carry")
# Read again when the commit changes (.git's HEAD moves with every commit on a branch).
foreach(head ${PROJECT_SOURCE_DIR}/.git/logs/HEAD ${source_date_file})
    if(EXISTS ${head})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head})
    endif()
endforeach()
# For what runs while configuring, CPack, which dates every file it packs by it,
# and the scripts, which date the rest (build/source-date-epoch).
set(ENV{SOURCE_DATE_EPOCH} ${VELKARO_SOURCE_DATE_EPOCH})
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source-date-epoch CONTENT "@VELKARO_SOURCE_DATE_EPOCH@\n" @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/cpack-environment.cmake
     CONTENT "set(ENV{SOURCE_DATE_EPOCH} @VELKARO_SOURCE_DATE_EPOCH@)\n" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-environment.cmake)

# Nothing of the builder's machine in what is built: not its folders (in file
# names the code and its debugging data keep), not its clock, not its umask.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}/=
                        -Wdate-time)
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(MINGW)
    # A Windows program's header carries the time it was linked, and its checksum with it.
    add_link_options(-Wl,--no-insert-timestamp)
    # strip stamps it again with the time strip runs, unless given the source's:
    # every install with --strip (CPack's, the installer's stage) gives it.
    install(CODE "set(ENV{SOURCE_DATE_EPOCH} ${VELKARO_SOURCE_DATE_EPOCH})")
endif()

# Debian's hardening (dpkg-buildflags with hardening=+all), and what the
# compiler offers beyond it, in every build but the sanitizers' and the fuzzer's.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT EMSCRIPTEN AND NOT VELKARO_SANITIZE AND NOT VELKARO_FUZZ)
    include(CheckCXXSourceCompiles)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        include(CheckPIESupported)
        check_pie_supported()
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
        add_compile_options(-fstack-clash-protection)
        if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
            add_compile_options(-fcf-protection)
        endif()
        add_link_options(-Wl,-z,relro -Wl,-z,now)
        # Where the compiler fortifies of its own accord (as Ubuntu's does), its level stands.
        check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
                                  VELKARO_FORTIFY_LEFT_TO_US)
        if(VELKARO_FORTIFY_LEFT_TO_US)
            # Fortification needs the optimiser, which a Debug build goes without.
            add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
        endif()
    endif()
endif()
