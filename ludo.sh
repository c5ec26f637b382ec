#!/usr/bin/env bash
# One entry point for the game: ./ludo.sh run|test|bench [startup]|build [options passed to the game]
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libfmt-dev libutfcpp-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
          xvfb xauth)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing missing packages: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

jobs() { nproc 2>/dev/null || echo 2; }

# build PRESET [TARGET...]: everything, or only the targets named.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    if (($#)); then
        cmake --build --preset "$preset" -j "$(jobs)" --target "$@"
    else
        cmake --build --preset "$preset" -j "$(jobs)"
    fi
}

cmd=${1:-run}
shift || true
case "$cmd" in
    run)
        install_missing
        # Only the game and its assets: no tests, benchmarks or tools.
        build release ludo
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
            echo "No display found; starting the game under Xvfb."
            exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/ludo "$@"
        fi
        exec ./build/release/ludo "$@"
        ;;
    test)
        install_missing
        # The sanitizer build compiles its sources in batches, which is a third cheaper; should two files of
        # one batch clash, it builds them one by one instead.
        if ! build asan; then
            echo "The batched build failed; building file by file." >&2
            cmake --preset asan -DCMAKE_UNITY_BUILD=OFF >/dev/null
            cmake --build --preset asan -j "$(jobs)"
        fi
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ctest --preset asan -j "$(jobs)"
        ;;
    bench)
        install_missing
        if [ "${1:-}" = startup ]; then
            # Start-up to the first frame, cold and warm, against a bare SDL window (needs a display).
            shift
            build release ludo_startup_bench
            if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
                exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/ludo_startup_bench "$@"
            fi
            exec ./build/release/ludo_startup_bench "$@"
        fi
        build release ludo_bench
        ./build/release/ludo_bench "$@"
        ;;
    build)
        install_missing
        build "${1:-release}"
        ;;
    *)
        echo "usage: $0 run|test|bench|build [preset]" >&2
        exit 2
        ;;
esac
