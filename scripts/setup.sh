#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need; quiet when all are present.
set -euo pipefail

PACKAGES=(
    # toolchain
    cmake ninja-build ccache g++ clang pkg-config
    # window, input, audio and OpenGL ES 1.1 on Mesa (EGL, llvmpipe)
    libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    # archives, images
    zlib1g-dev libpng-dev libjpeg-dev
    # sound: decoders (stb_vorbis, libmpcdec); encoders and reference decoders for content and fixtures (libvorbisenc,
    # mpcenc/mpcdec, oggdec, sox); SDL_mixer only as the mixer benchmark's peer
    libstb-dev libmpcdec-dev libvorbis-dev musepack-tools vorbis-tools sox libsdl2-mixer-dev
    # demo fonts: Latin, then Han and kana (Droid Sans Fallback), then Hangul (Nanum, which Droid lacks)
    libfreetype-dev fonts-dejavu-core fonts-droid-fallback fonts-nanum
    # catalog: HTTP through libcurl, MD5 through OpenSSL
    libcurl4-openssl-dev libssl-dev
    # tests and benchmarks (xvfb runs the windowed end-to-end test without a display)
    libgtest-dev libgmock-dev libbenchmark-dev unzip xvfb xauth
    # the online client's stand-in web service (standard library only); the chat layer's XMPP library and the
    # chat server its tests start
    python3 libgloox-dev prosody
)

missing=()
for p in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq >/tmp/garvo4-apt.log 2>&1; then
    echo "setup: apt-get update failed; see /tmp/garvo4-apt.log" >&2
    tail -n 20 /tmp/garvo4-apt.log >&2
    exit 1
fi
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >>/tmp/garvo4-apt.log 2>&1; then
    echo "setup: could not install: ${missing[*]}; see /tmp/garvo4-apt.log" >&2
    tail -n 20 /tmp/garvo4-apt.log >&2
    exit 1
fi
echo "setup: done"
