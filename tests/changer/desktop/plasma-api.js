// A tiny stand-in for the Plasma shell's scripting API. Two ways to run it:
//   node plasma-api.js SCRIPT MODE1 MODE2
//     runs the script against two desktops (ids 1 and 2) whose fill modes start as MODE1 and
//     MODE2 and prints, as JSON, what each desktop ended with, every write it received and
//     what the script printed;
//   node plasma-api.js --state STATE SCRIPT
//     keeps the desktops in the JSON file STATE from call to call (two desktops with fill
//     mode 2 when it is missing) and prints only what the script printed, as the shell
//     answers a script. STATE is the list of the desktops' configs, or an object with that
//     list as "desktops" and a shell at login: "loading", the number of calls that still see
//     no desktops, and "dropWrites", the number of scripts whose writes it still drops.
"use strict";
const fs = require("fs");

function makeDesktop(id, config, dropping) {
    const d = {
        id: id,
        plugin: config.plugin || "org.kde.color",
        group: [],
        writes: [],
        config: config,
        set wallpaperPlugin(v) {
            this.plugin = v;
            if (!dropping)
                config.plugin = v;
        },
        get wallpaperPlugin() { return this.plugin; },
        set currentConfigGroup(v) { this.group = v; },
        get currentConfigGroup() { return this.group; },
        readConfig(key) {
            const g = config[this.group.join("/")] || {};
            return g[key];
        },
        writeConfig(key, value) {
            if (this.plugin !== "org.kde.image")
                throw new Error("write before the plugin was chosen");
            const name = this.group.join("/");
            this.writes.push([name, key, value]);
            if (dropping)
                return;
            config[name] = config[name] || {};
            config[name][key] = value;
        },
    };
    return d;
}

function general(fillMode) {
    return { "Wallpaper/org.kde.image/General": { FillMode: fillMode, Image: "" } };
}

function run(all, script) {
    let printed = "";
    new Function("desktops", "print", script)(() => all.slice(), (text) => { printed += text; });
    return printed;
}

if (process.argv[2] === "--state") {
    const stateFile = process.argv[3];
    const saved = fs.existsSync(stateFile) ? JSON.parse(fs.readFileSync(stateFile, "utf8"))
                                           : [general(2), general(2)];
    const state = Array.isArray(saved) ? { desktops: saved } : saved;
    const loading = (state.loading || 0) > 0;
    const dropping = (state.dropWrites || 0) > 0;
    const all = loading ? [] : state.desktops.map((config, i) => makeDesktop(i + 1, config, dropping));
    const script = fs.readFileSync(process.argv[4], "utf8");
    const printed = run(all, script);
    if (loading)
        state.loading -= 1;
    if (dropping && all.some((d) => d.writes.length > 0))
        state.dropWrites -= 1;
    fs.writeFileSync(stateFile, JSON.stringify(Array.isArray(saved) ? state.desktops : state));
    process.stdout.write(printed);
} else {
    const all = [makeDesktop(1, general(Number(process.argv[3]))),
                 makeDesktop(2, general(Number(process.argv[4])))];
    const printed = run(all, fs.readFileSync(process.argv[2], "utf8"));
    process.stdout.write(JSON.stringify({
        printed: printed,
        desktops: all.map((d) => ({
            plugin: d.plugin,
            config: d.config["Wallpaper/org.kde.image/General"],
            writes: d.writes,
        })),
    }));
}
