# shellcheck shell=bash
# Helpers for the scripts that install Debian packages. Sourced, not run:
#   . "$(dirname "$0")/lib.sh"

# Runs a command as root: directly when this already is root, else through sudo.
run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Prints those of the packages given that are not installed, one a line.
missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || echo "$package"
  done
}

# Installs those of the packages given that are missing; does nothing, not
# even update the package lists, when every one is installed.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "installing: ${missing[*]}"
  run_as_root apt-get update -qq
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# apt-get source needs a deb-src entry for the Debian archive the machine
# already uses. Debian 12 keeps its entries in deb822 form; the same entries
# go into a file of their own with the type deb-src.
source_list=/etc/apt/sources.list.d/curveviewers-deb-src.sources
add_source_entries() {
  if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
       /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local file entries=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -qE '^URIs:.*/debian(-security)?/?$' "$file" || continue
    entries+="$(sed -E 's/^Types:.*/Types: deb-src/' "$file")"$'\n\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    # The older one-line form, if the machine uses it.
    local lines
    lines=$(sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list)
    [ -z "$lines" ] || echo "$lines" | run_as_root tee /etc/apt/sources.list.d/curveviewers-deb-src.list >/dev/null
  fi
  [ -z "$entries" ] || printf '%s' "$entries" | run_as_root tee "$source_list" >/dev/null
}
