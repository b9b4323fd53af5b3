# Sourced by ./run, ./test and ./bench: installs the Debian packages the build
# needs, silently when they are all present already, and picks the job count.
SUMWEAVE_PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev nlohmann-json3-dev libmimalloc-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core"
# The browser version: Debian's emscripten, fonttools (the page's fonts cut down),
# vorbis-tools (WAV copies of the sounds) and brotli (compressed copies); its tests:
# Chromium driven by selenium. (./test also asks for file and dpkg-dev: the package
# test's CPack scans the game's libraries with them, and a minimal root has neither.)
SUMWEAVE_WEB_PACKAGES="emscripten python3-fonttools vorbis-tools brotli"
SUMWEAVE_BROWSER_TEST_PACKAGES="chromium chromium-driver python3-selenium"

# Parallel compile jobs: SUMWEAVE_JOBS, else one per processor.
SUMWEAVE_JOBS="${SUMWEAVE_JOBS:-$(nproc)}"
case "$SUMWEAVE_JOBS" in
    ''|*[!0-9]*|0) echo "SUMWEAVE_JOBS must be a whole number of jobs, 1 or more (it is '$SUMWEAVE_JOBS')" >&2; exit 2 ;;
esac

# sumweave_build_web DIR: the browser version (Release) in DIR; its page in DIR/site.
sumweave_build_web() {
    # emscripten's tools run on the node here, which does not look in Debian's module folder.
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    emcmake cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$1" -j"$SUMWEAVE_JOBS"
}

sumweave_ensure_packages() {
    local missing=()
    local pkg
    for pkg in $SUMWEAVE_PACKAGES "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null || true
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
