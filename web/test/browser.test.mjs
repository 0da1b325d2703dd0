// Plays the browser build in headless Chromium (Debian's, software GL) as a
// person would: real touches on the page, the page's own switches, and a
// relaunch of the browser on the same profile. The page's report
// (?report) says which screens came up and how battles ended.
// Usage: node --test browser.test.mjs, with GD_WEB_URL naming the served
// build (scripts/web test does both).
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const url = process.env.GD_WEB_URL || 'http://127.0.0.1:8080/';
const chromiumPath = process.env.GD_CHROMIUM || '/usr/bin/chromium';
// Software WebGL: no GPU here or in CI.
const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
const profile = mkdtempSync(join(tmpdir(), 'gd-browser-'));
after(() => rmSync(profile, { recursive: true, force: true }));

async function launch() {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args,
    viewport: { width: 1024, height: 768 }, hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  return { context, page, problems };
}

async function report(page) { return page.evaluate(() => window.gdReport || null); }

async function waitForReport(page, done, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const r = await report(page);
    if (r && done(r)) return r;
    if (Date.now() > deadline) assert.fail('timed out; last report: ' + JSON.stringify(r));
    await page.waitForTimeout(250);
  }
}

// Where a design point (1024 x 768, y up) is on the page's letterboxed canvas.
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const scale = Math.min(box.w / 1024, box.h / 768);
  return { x: box.x + (box.w - 1024 * scale) / 2 + x * scale, y: box.y + (box.h - 768 * scale) / 2 + (768 - y) * scale };
}

const withoutFavicon = (problems) => problems.filter((p) => !/favicon/.test(p));
// The engine counts what it could not find and every error line it logged.
function assertClean(r) {
  assert.equal(r.missing_assets, 0, JSON.stringify(r));
  assert.equal(r.error_lines, 0, JSON.stringify(r));
}

test('a touch on PLAY reaches the level map', async () => {
  const { context, page, problems } = await launch();
  try {
    await page.goto(url + '?report');
    await waitForReport(page, (r) => r.screen === 'MainMenuScreen', 60);
    // Let the menu's buttons finish coming in.
    await page.waitForTimeout(1500);
    // PLAY, where the menu draws it.
    const play = await pagePoint(page, 730, 160);
    await page.touchscreen.tap(play.x, play.y);
    const r = await waitForReport(page, (r) => r.screens.includes('SelectLevelScreen'), 30);
    assert.ok(r.screens.indexOf('SelectLevelScreen') > r.screens.indexOf('MainMenuScreen'));
    assertClean(r);
    assert.deepEqual(withoutFavicon(problems), []);
  } finally {
    await context.close();
  }
});

test('the bot wins 1-1 and a relaunched browser finds the stars', async () => {
  let first = await launch();
  try {
    await first.page.goto(url + '?autopilot&level=1-1&seed=7&report');
    const r = await waitForReport(first.page, (r) => r.battles.some((b) => b.result !== 'running'), 240);
    const battle = r.battles.find((b) => b.result !== 'running');
    assert.equal(battle.result, 'won', JSON.stringify(battle));
    assert.ok(battle.stars >= 1, JSON.stringify(battle));
    assertClean(r);
    assert.deepEqual(withoutFavicon(first.problems), []);
    // Give the board's save point its copy to the browser.
    await first.page.waitForTimeout(1500);
  } finally {
    await first.context.close();
  }
  const second = await launch();
  try {
    await second.page.goto(url + '?report');
    const r = await waitForReport(second.page, (r) => r.screens.length > 0, 60);
    assert.ok(r.saved_stars_world_1[0] >= 1, JSON.stringify(r.saved_stars_world_1));
    assertClean(r);
    assert.deepEqual(withoutFavicon(second.problems), []);
  } finally {
    await second.context.close();
  }
});
