// Shared start of the browser tests: the system's Chromium, headless, with the
// flags that keep it from reaching for the network on its own (playwright
// gives each launch a new empty profile).
import { chromium } from 'playwright-core';

export async function launchBrowser() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
}

// A new browser context whose page records script errors and failed answers.
export async function openPage(browser, options = {}) {
    const context = await browser.newContext({ ignoreHTTPSErrors: true, ...options });
    const page = await context.newPage();
    page.problems = [];
    page.on('pageerror', (error) => page.problems.push(`script error: ${error.message}`));
    page.on('console', (message) => {
        // Failed loads are reported below with their address.
        if (message.type() === 'error' && !message.text().startsWith('Failed to load resource'))
            page.problems.push(`console: ${message.text()}`);
    });
    page.on('response', (response) => {
        // Browsers ask for an icon that the interface does not have.
        if (response.status() >= 400 && new URL(response.url()).pathname !== '/favicon.ico')
            page.problems.push(`${response.status()} for ${response.url()}`);
    });
    // A script that expects a dialog puts its answer in page.dialogAnswers
    // ('accept' or 'dismiss'); every other dialog is a problem.
    page.dialogAnswers = [];
    page.dialogs = [];
    page.on('dialog', (dialog) => {
        const answer = page.dialogAnswers.shift();
        if (answer === undefined) page.problems.push(`dialog: ${dialog.message()}`);
        else page.dialogs.push(dialog.message());
        if (answer === 'accept') dialog.accept();
        else dialog.dismiss();
    });
    return { context, page };
}

const failures = [];

export function check(condition, what) {
    if (!condition) failures.push(what);
    console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
}

// Ends the run: exit status 1 when any check failed.
export function finish() {
    console.log(`${failures.length === 0 ? 'all checks passed' : `${failures.length} checks failed`}`);
    process.exit(failures.length === 0 ? 0 : 1);
}

// A picture of the page for a person to look at, when SCREENSHOT_DIR names a folder.
export async function snapshot(page, name) {
    if (process.env.SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.SCREENSHOT_DIR}/${name}.png`, fullPage: true });
}
