# Shared by scripts/web-deps, scripts/web and scripts/web-test (sourced, not run): where the
# browser build's libraries are cached and the settings Debian's emscripten 3.1.6 needs here.

# Outside the source tree, so every clone of the game reuses one build of the libraries.
UPSHOT_WEB_CACHE=${UPSHOT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/upshot-web}
UPSHOT_WEB_PREFIX=$UPSHOT_WEB_CACHE/prefix
export UPSHOT_WEB_CACHE UPSHOT_WEB_PREFIX

# emcc's optimiser runs acorn, which node 20 does not look for in Debian's module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# CMake runs its try-run checks through this (emcmake's own choice passes a flag node 20 refuses,
# and node's fetch cannot read a .wasm file from disk).
web_node_runner() {
  local runner=$UPSHOT_WEB_CACHE/bin/node-run
  if [ ! -x "$runner" ]; then
    mkdir -p "$(dirname "$runner")"
    printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' > "$runner"
    chmod +x "$runner"
  fi
  echo "$runner"
}

# Root only: apt-get directly; anyone else goes through sudo.
web_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages in "$@" that are missing, and only those.
web_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  web_sudo apt-get update -qq -o DPkg::Lock::Timeout=300
  web_sudo apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}" >/dev/null
}
