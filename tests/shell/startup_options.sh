#!/usr/bin/env bash
# The toolkit's own options on the command line (a session restore passes -session ID) must not
# crash the start-up: the tool starts, shows its window and keeps running until it is stopped.
set -u
zpkmake=$1
for options in "-reverse" "-platform offscreen" "-session 1234_5678" "-reverse missing.zpk"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen timeout 4 "$zpkmake" $options > /dev/null 2>&1
    status=$?
    if [ "$status" -ne 124 ]; then
        echo "zpkmake $options ended with status $status before it was stopped"
        exit 1
    fi
done
echo "zpkmake kept running with every option set"
