# Sourced by scripts/web.sh: fetches Debian's source packages (with Debian's patches applied)
# through a private sources list, so the machine's own apt configuration stays as it is.
#   fetch_sources DIR PACKAGE...   unpacks each source package into DIR/<package>/

# The archive this machine installs its packages from, read from its own apt sources.
debian_archive() {
  local suite=$1 uri=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    uri=$(awk -v suite="$suite" '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = $i
          if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
          if ($i ~ /^Suites:/) suites = " " $i " "
        }
        if (types ~ /[ \t]deb([ \t]|$)/ && index(suites, " " suite " ") > 0) { split(uris, u, " "); print u[1]; exit }
      }' "$f")
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    uri=$(awk -v suite="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } if ($(i + 1) == suite) { print $i; exit } }' "$f")
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
}

fetch_sources() {
  local dir=$1; shift
  local suite uri apt
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(debian_archive "$suite")
  if [ -z "$uri" ]; then
    echo "web: no Debian archive for $suite in this machine's apt sources" >&2
    return 1
  fi
  mkdir -p "$dir/apt/parts" "$dir/apt/lists/partial"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" > "$dir/apt/parts/src.sources"
  apt=(apt-get -q -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$dir/apt/parts"
       -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache::archives="$dir/apt/archives")
  "${apt[@]}" update >/dev/null
  local pkg
  for pkg in "$@"; do
    [ -d "$dir/$pkg" ] && continue
    rm -rf "$dir/fetch-$pkg" && mkdir -p "$dir/fetch-$pkg"
    (cd "$dir/fetch-$pkg" && "${apt[@]}" source "$pkg" >/dev/null 2>&1) || {
      echo "web: apt-get source $pkg failed" >&2; return 1; }
    mv "$(find "$dir/fetch-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir/$pkg"
    rm -rf "$dir/fetch-$pkg"
  done
}
