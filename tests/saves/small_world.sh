# A small surface world in the folder given: a walled map and the data files.
make_small_world() {
  local folder=$1
  mkdir -p "$folder"
  printf '1000\r\n' > "$folder/config.omb"
  { for _ in $(seq 94); do printf '1\r\n'; done; for _ in $(seq 94); do printf 'label\r\n'; done; } > "$folder/OMBRAK.DAT"
  { printf 'b%sdq\r\n' "$(printf 'a%.0s' $(seq 62))"
    for _ in $(seq 18); do printf 'f%sfq\r\n' "$(printf '.%.0s' $(seq 62))"; done
    printf 'c%seq\r\n' "$(printf 'a%.0s' $(seq 62))"; } > "$folder/world1.map"
}
