#!/usr/bin/env bash
# The game in the browser: builds the WebAssembly page into build/web/ and the node build of the
# headless runner into build/web-node/, then serves the page on 127.0.0.1 (port 8080, or $PORT).
#   bash scripts/web.sh            build and serve
#   bash scripts/web.sh --build    build only
# Needs Debian's emscripten (scripts/setup.sh --web installs it). Bullet is compiled with em++ from
# Debian's source package, fetched once into build/web-deps/ through a private source list (the
# machine's own apt lists are left alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_only=0
[ "${1:-}" = "--build" ] && build_only=1

bash scripts/setup.sh --web
export NODE_PATH=/usr/share/nodejs  # em++ finds Debian's acorn there
deps="$root/build/web-deps"
mkdir -p "$deps"

# Bullet's source, from Debian's source package of the version the native build uses.
if [ ! -d "$deps/bullet-src/src" ]; then
  apt_dir="$deps/apt"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    > "$apt_dir/parts/bullet-src.sources"
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  rm -rf "$deps/fetch" && mkdir -p "$deps/fetch"
  (cd "$deps/fetch" && apt-get "${apt_opts[@]}" source -qq bullet >/dev/null)
  src=$(find "$deps/fetch" -maxdepth 1 -mindepth 1 -type d -name 'bullet-*' | head -1)
  [ -n "$src" ] || { echo "web.sh: could not fetch bullet's source package" >&2; exit 1; }
  rm -rf "$deps/bullet-src" && mv "$src" "$deps/bullet-src" && rm -rf "$deps/fetch"
fi
if [ ! -f "$deps/bullet/lib/libBulletDynamics.a" ]; then
  emcmake cmake -S scripts/web/bullet -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBULLET_SRC="$deps/bullet-src" -DCMAKE_INSTALL_PREFIX="$deps/bullet" >/dev/null
  cmake --build "$deps/bullet-build" --parallel "$(nproc)" >/dev/null
  cmake --install "$deps/bullet-build" >/dev/null
fi

# The game: one em++ tree gives both the node runner and the page.
web="$root/build/web-em"
if [ ! -f "$web/build.ninja" ]; then
  emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMBLO_WEB_BULLET="$deps/bullet" >/dev/null
fi
cmake --build "$web" --parallel "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' || true; }
mkdir -p build/web-node
cp "$web"/app/tamblo.js "$web"/app/tamblo.wasm build/web-node/
if [ -f "$web/app/web/index.html" ]; then
  mkdir -p build/web
  cp "$web"/app/web/index.html "$web"/app/web/tamblo-web.js "$web"/app/web/tamblo-web.wasm build/web/
  [ -f "$web/app/web/tamblo-web.data" ] && cp "$web/app/web/tamblo-web.data" build/web/
fi
echo "web.sh: node runner build/web-node/tamblo.js (node build/web-node/tamblo.js --headless ...)"
[ -f build/web/index.html ] && echo "web.sh: page build/web/index.html"
[ "$build_only" = 1 ] && exit 0
[ -f build/web/index.html ] || { echo "web.sh: no page was built" >&2; exit 1; }
port=${PORT:-8080}
echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
