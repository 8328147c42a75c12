#!/usr/bin/env bash
# A Firebird server of the salon's own, beside any system service and without touching it:
#   scripts/firebird-server.sh start DIR [PORT]   serves DIR/db.dat (made with initdb when missing) on
#                                                 PORT (a free one when not given); prints the database
#                                                 name the tills connect to, host/port:path
#                                                 (host/port:salon names it too)
#   scripts/firebird-server.sh stop DIR
# Its configuration, user database and lock files live in DIR; the server runs as the calling user.
# SYSDBA's password is the one the program signs in with.
set -euo pipefail

FB_ROOT=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SERVER=/usr/sbin/firebird
SYSDBA_PASSWORD=plumtrees
SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

die() {
  echo "firebird-server: $*" >&2
  exit 1
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The server's root: the packaged plugins and messages, and a configuration that points at DIR.
make_root() {
  local dir=$1 port=$2 root=$1/root
  mkdir -p "$root" "$dir/lock"
  for item in plugins intl lib UDF firebird.msg plugins.conf; do
    ln -sfn "$FB_ROOT/$item" "$root/$item"
  done
  cat >"$root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
AuthClient = Srp, Legacy_Auth
UserManager = Srp
WireCrypt = Enabled
DatabaseAccess = Full
EOF
  # The alias lets a till name the database without knowing where the file lies on the server.
  echo "salon = $dir/db.dat" >"$root/databases.conf"
}

# A fresh user database with SYSDBA's password, made through the embedded engine before the server runs.
make_security_database() {
  local dir=$1
  [ -f "$dir/security3.fdb" ] && return 0
  FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock isql-fb -q -user SYSDBA >/dev/null <<EOF
create database '$dir/security3.fdb';
create or alter user SYSDBA password '$SYSDBA_PASSWORD' using plugin Srp;
commit;
EOF
}

initdb_binary() {
  local built=${SALON_INITDB:-$SCRIPTS/../build/bin/initdb}
  [ -x "$built" ] || die "build the program first (initdb is missing at $built)"
  echo "$built"
}

wait_for_port() {
  local port=$1
  for _ in $(seq 1 50); do
    python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1', $port)))" && return 0
    sleep 0.1
  done
  return 1
}

start() {
  local dir port
  dir=$(mkdir -p "$1" && cd "$1" && pwd)
  port=${2:-$(free_port)}
  [ -x "$FB_SERVER" ] || die "the Firebird server is not installed (Debian package firebird3.0-server)"
  [ -f "$dir/firebird.pid" ] && kill -0 "$(cat "$dir/firebird.pid")" 2>/dev/null && die "already running in $dir"
  make_root "$dir" "$port"
  make_security_database "$dir"
  [ -f "$dir/db.dat" ] || FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock "$(initdb_binary)" "$dir/db.dat" >/dev/null
  FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock setsid "$FB_SERVER" >"$dir/server.log" 2>&1 </dev/null &
  echo $! >"$dir/firebird.pid"
  echo "$port" >"$dir/port"
  wait_for_port "$port" || die "the server did not answer on port $port (see $dir/server.log)"
  echo "127.0.0.1/$port:$dir/db.dat"
}

stop() {
  local dir=$1 pid
  [ -f "$dir/firebird.pid" ] || return 0
  pid=$(cat "$dir/firebird.pid")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$dir/firebird.pid"
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "usage: $0 start DIR [PORT]"; start "$2" "${3:-}" ;;
  stop) [ $# -eq 2 ] || die "usage: $0 stop DIR"; stop "$2" ;;
  *) die "usage: $0 start DIR [PORT] | stop DIR" ;;
esac
