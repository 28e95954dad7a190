#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need; quiet when all are present.
set -euo pipefail

PACKAGES=(
    # toolchain
    cmake ninja-build ccache g++ clang pkg-config mold
    # window, input, audio and OpenGL ES 1.1 on Mesa (EGL, llvmpipe)
    libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    # archives, images
    zlib1g-dev libpng-dev libjpeg-dev
    # sound: decoders (stb_vorbis, libmpcdec); encoders and reference decoders for content and fixtures (libvorbisenc,
    # mpcenc/mpcdec, oggdec, sox); SDL_mixer only as the mixer benchmark's peer
    libstb-dev libmpcdec-dev libvorbis-dev musepack-tools vorbis-tools sox libsdl2-mixer-dev
    # the user's music folder: decoding (libsndfile, MP3 through libmpg123), tags (TagLib), rate conversion
    # (libsamplerate); the movies: Ogg Theora video with Vorbis sound
    libsndfile1-dev libsamplerate0-dev libtag1-dev libtheora-dev libogg-dev
    # the engine's stock components: mesh formats through Assimp, XML scenes through libxml2
    libassimp-dev libxml2-dev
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

SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"
# The chat tests start prosody servers of their own on 127.0.0.N:5222; the system's service (which listens on every
# address where the package starts it) stays off.
stop_system_prosody() {
    if command -v systemctl >/dev/null 2>&1 && systemctl is-enabled --quiet prosody 2>/dev/null; then
        $SUDO systemctl disable --now prosody >/dev/null 2>&1 || true
    fi
    # Without systemd the package's init script may have started it.
    if [[ -f /run/prosody/prosody.pid && -x /etc/init.d/prosody ]]; then
        $SUDO /etc/init.d/prosody stop >/dev/null 2>&1 || true
    fi
}

missing=()
for p in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    stop_system_prosody
    exit 0
fi

echo "setup: installing ${missing[*]}"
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
stop_system_prosody
echo "setup: done"
