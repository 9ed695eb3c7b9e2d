// A tiny stand-in for the Plasma shell's scripting API. Two ways to run it:
//   node plasma-api.js SCRIPT MODE1 MODE2
//     runs the script against two desktops (ids 1 and 2) whose fill modes start as MODE1 and
//     MODE2 and prints, as JSON, what each desktop ended with, every write it received and
//     what the script printed;
//   node plasma-api.js --state STATE SCRIPT
//     keeps the desktops in the JSON file STATE from call to call (two desktops with fill
//     mode 2 when it is missing) and prints only what the script printed, as the shell
//     answers a script.
"use strict";
const fs = require("fs");

function makeDesktop(id, config) {
    const d = {
        id: id,
        plugin: "org.kde.color",
        group: [],
        writes: [],
        config: config,
        set wallpaperPlugin(v) { this.plugin = v; },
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
            config[name] = config[name] || {};
            config[name][key] = value;
            this.writes.push([name, key, value]);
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
    const configs = fs.existsSync(stateFile) ? JSON.parse(fs.readFileSync(stateFile, "utf8"))
                                             : [general(2), general(2)];
    const all = configs.map((config, i) => makeDesktop(i + 1, config));
    const printed = run(all, fs.readFileSync(process.argv[4], "utf8"));
    fs.writeFileSync(stateFile, JSON.stringify(configs));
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
