#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# and those named as arguments (a script's own tools). Idempotent: quiet
# when everything is there, one apt-get update otherwise.
set -euo pipefail

packages=(
    cmake ninja-build g++ libtsan2 clang libclang-rt-14-dev
    libgtest-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
    fonts-dejavu-core fonts-liberation2
    libqt6svg6                                  # the scalable icon, at run time
    qt6-base-private-dev                        # input queued as the window system does, in a test
    desktop-file-utils appstream xvfb x11-utils # the install tests
    devscripts                                  # hardening-check, in the install tests
    x11-apps                                    # a picture of a window on X
    locales-all                                 # an English desktop's locale, in a test
    # The desktops that a session must leave as it found them: a window
    # manager, a session bus (and D-Bus's own start of one where there is
    # none), GNOME's GTK theme and the accessibility bus it starts.
    openbox dbus-daemon dbus-session-bus-common dbus-x11 qt6-gtk-platformtheme at-spi2-core
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
