#!/usr/bin/env bash
# The floors of the code base point one way: the engine knows nothing of the
# framework or the app, the framework nothing of the app, and only the engine
# speaks GL. Lists every line that breaks that and fails when there is one.
set -u
top=${1:?usage: check-layers.sh SOURCE_DIR}
cd "$top" || exit 2
status=0
report() {
    local what=$1 hits=$2
    if [ -n "$hits" ]; then
        printf '%s:\n%s\n' "$what" "$hits"
        status=1
    fi
}
sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null; }

report "GL outside the engine" \
    "$(sources Classes extension bridge common | xargs grep -HnE '\bgl[A-Z][A-Za-z0-9]*\(|<GLES2/|<EGL/|\bGL_[A-Z_]+\b' 2>/dev/null)"
report "the engine or the framework including the app" \
    "$(sources engine extension common bridge | xargs grep -HnE '#include "(Classes/|(ColoringApp|DrawScene|MainMenu|MainListLayer|Popups|UserDataManager|DataManager|SoundManager)[A-Za-z]*\.h")' 2>/dev/null)"
report "the engine including the framework or the bridges" \
    "$(sources engine | xargs grep -HnE '#include "(extension|bridge|Lumo)' 2>/dev/null)"
report "a lower floor including the app's headers by folder" \
    "$(sources common | xargs grep -HnE '#include "(engine|extension|bridge|Classes)/' 2>/dev/null)"
[ $status -eq 0 ] && echo "layers: every include and GL call is on its own floor"
exit $status
