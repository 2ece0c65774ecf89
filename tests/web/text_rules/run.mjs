// Opens the text rules check program (TextRulesCheck.cpp, built by the web preset) in headless
// Chromium and fails on any case where the browser's text rules answer otherwise than the table.
//
//   node tests/web/text_rules/run.mjs BUILD_DIR/text_rules
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../../tools/web/serve.mjs'));

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'text_rules_check.js'))) {
  console.error(`text rules: no built check program in ${dir} (build the web preset first)`);
  process.exit(2);
}

const server = await serve(dir, { port: 0 });
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-gpu'],
});
let failed = true;
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.waitForFunction(() => window.check && window.check.exitCode !== null, { timeout: 60000 });
  const { lines, exitCode } = await page.evaluate(() => window.check);
  for (const line of lines) console.log(line);
  const summary = lines.find((l) => /^\d+ cases, \d+ mismatches$/.test(l));
  failed = exitCode !== 0 || !summary || lines.some((l) => l.startsWith('MISMATCH'));
  console.log(`browser: ${await browser.version()}; exit code ${exitCode}`);
} catch (e) {
  console.error('text rules: the check did not finish: ' + e.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
