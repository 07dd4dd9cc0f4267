// A real clickhouse-server for the browser tests: a process of our own on a free loopback port,
// from the repository's small config, with its data in a temporary folder; stopped and
// started again on the same data to play a server that is down.
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = process.env.CLICKHOUSE_SERVER || "/usr/sbin/clickhouse-server";
const configFolder = path.resolve(here, "../support/clickhouse");
const schemaFile = path.resolve(here, "../../analytics/clickhouse.sql");

// The shared template, as tests/support/clickhouse_server.cpp fills it in.
function writeConfig(dir, httpPort, tcpPort) {
  const values = { "@FOLDER@": dir, "@HTTP_PORT@": httpPort, "@TCP_PORT@": tcpPort, "@INSTANCE@": path.basename(dir) };
  for (const name of ["config.xml", "users.xml"]) {
    const text = fs.readFileSync(path.join(configFolder, name), "utf8").replace(/@[A-Z_]+@/g, (key) => String(values[key] ?? key));
    fs.writeFileSync(path.join(dir, name), text);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class ClickHouse {
  static async start() {
    const server = new ClickHouse(fs.mkdtempSync(path.join(os.tmpdir(), "spellstride-clickhouse-")), await freePort());
    writeConfig(server.dir, server.port, await freePort());
    await server.up();
    await server.query(fs.readFileSync(schemaFile, "utf8"));
    return server;
  }

  constructor(dir, port) {
    this.dir = dir;
    this.port = port;
    this.url = `http://127.0.0.1:${port}/`;
    this.process = null;
  }

  running() {
    return this.process !== null && this.process.exitCode === null && this.process.signalCode === null;
  }

  async up() {
    if (this.running()) return;
    const log = fs.openSync(path.join(this.dir, "server.log"), "a");
    this.process = spawn(binary, [`--config-file=${path.join(this.dir, "config.xml")}`], { cwd: this.dir, stdio: ["ignore", log, log] });
    fs.closeSync(log);
    const exited = new Promise((resolve) => this.process.once("exit", resolve));
    for (const started = Date.now(); Date.now() - started < 30_000;) {
      if (await Promise.race([exited.then(() => "exited"), sleep(100)]) === "exited")
        throw new Error(`clickhouse-server stopped at start:\n${fs.readFileSync(path.join(this.dir, "server.log"), "utf8").slice(-2000)}`);
      try {
        if ((await fetch(this.url + "ping")).ok) return;
      } catch (e) {
        // not listening yet
      }
    }
    throw new Error("clickhouse-server did not answer within 30 s");
  }

  async down() {
    if (!this.running()) return;
    const exited = new Promise((resolve) => this.process.once("exit", resolve));
    this.process.kill("SIGTERM");
    const timer = setTimeout(() => this.process.kill("SIGKILL"), 15_000);
    await exited;
    clearTimeout(timer);
  }

  async stop() {
    await this.down();
    fs.rmSync(this.dir, { recursive: true, force: true });
  }

  // Each statement of `sql` (split at semicolons ending a line) in turn; the last one's answer.
  async query(sql) {
    let answer = "";
    for (const statement of sql.split(/;\s*$/m).map((s) => s.replace(/^\s*--.*$/gm, "").trim()).filter(Boolean)) {
      const response = await fetch(this.url, { method: "POST", body: statement });
      answer = await response.text();
      if (!response.ok) throw new Error(`ClickHouse refused ${statement.slice(0, 80)}: ${answer}`);
    }
    return answer;
  }

  // How many rows the table holds of each event id, as { id: rows }.
  async rowsById() {
    const text = await this.query("SELECT eventId, count() AS rows FROM events GROUP BY eventId FORMAT JSONEachRow");
    return Object.fromEntries(text.split("\n").filter(Boolean).map((l) => JSON.parse(l)).map((r) => [r.eventId, Number(r.rows)]));
  }
}
