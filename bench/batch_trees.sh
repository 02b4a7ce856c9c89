# Shared by the desktop batch benchmarks: sourced, with T set to the tree's folder.

# make_tree <folders> <files per folder>
make_tree() {
  rm -rf "$T" && mkdir -p "$T" && cd "$T"
  for d in $(seq "$1"); do mkdir "$d" && (cd "$d" && seq "$2" | xargs touch); done
  cd - >/dev/null
  sync
}
seconds_since() { echo "scale=3; ($(date +%s%N) - $1) / 1000000000" | bc; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
