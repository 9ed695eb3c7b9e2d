// A tiny stand-in for the Plasma shell's scripting API. Runs the script in the file named by
// argv[2] against two desktops whose fill modes start as argv[3] and argv[4], and prints
// what each desktop ended with and every write it received, as JSON.
"use strict";
const fs = require("fs");

function makeDesktop(fillMode) {
    const config = { "Wallpaper/org.kde.image/General": { FillMode: fillMode, Image: "" } };
    const d = {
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

const all = [makeDesktop(Number(process.argv[3])), makeDesktop(Number(process.argv[4]))];
const script = fs.readFileSync(process.argv[2], "utf8");
new Function("desktops", script)(() => all.slice());
process.stdout.write(JSON.stringify(all.map((d) => ({
    plugin: d.plugin,
    config: d.config["Wallpaper/org.kde.image/General"],
    writes: d.writes,
}))));
