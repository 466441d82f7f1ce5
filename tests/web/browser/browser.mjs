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

// Waits until `condition` (which may return a promise) holds, trying again
// every 50 ms; the two-minute bound only ends a script that would hang.
export async function until(condition, what) {
    const deadline = Date.now() + 120000;
    while (!(await condition())) {
        if (Date.now() > deadline) throw new Error(`no ${what} within two minutes`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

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

// Where a product's name stands against the icon its cell draws as the
// cell's background (48 pixels square): whether the name's text overlaps the
// icon, whether the icon repeats, and whether the point at the centre of the
// name is the name.
export async function productNameLayout(page, cellSelector, nameSelector) {
    return page.evaluate(([cellSelector, nameSelector]) => {
        const cell = document.querySelector(cellSelector);
        const name = document.querySelector(nameSelector);
        const style = getComputedStyle(cell);
        const box = cell.getBoundingClientRect();
        const at = (value, room) => (value.endsWith('%') ? (room - 48) * parseFloat(value) / 100 : parseFloat(value));
        const [x, y] = style.backgroundPosition.split(' ');
        const icon = { left: box.left + at(x, box.width), top: box.top + at(y, box.height) };
        icon.right = icon.left + 48;
        icon.bottom = icon.top + 48;
        const range = document.createRange();
        range.selectNodeContents(name);
        const text = range.getBoundingClientRect();
        const centre = document.elementFromPoint((text.left + text.right) / 2, (text.top + text.bottom) / 2);
        return {
            overlaps: text.left < icon.right && text.right > icon.left && text.top < icon.bottom && text.bottom > icon.top,
            repeats: style.backgroundRepeat !== 'no-repeat',
            hit: centre === name || name.contains(centre),
        };
    }, [cellSelector, nameSelector]);
}

// How the first refused field row of a form is drawn against an accepted one:
// its row and its name are drawn otherwise, its reason stands out from the
// page's text and is placed right under the row.
export async function refusedRowMarking(page) {
    return page.evaluate(() => {
        const refused = document.querySelector('div.label.form-error');
        const accepted = document.querySelector('div.label:not(.form-error)');
        const reason = document.querySelector('.form-error-description');
        const refusedStyle = getComputedStyle(refused);
        const acceptedStyle = getComputedStyle(accepted);
        const nameColour = (row) => getComputedStyle(row.querySelector('.field-name')).color;
        const row = refused.getBoundingClientRect();
        const below = reason.getBoundingClientRect();
        return {
            rowDiffers: refusedStyle.backgroundColor !== acceptedStyle.backgroundColor &&
                refusedStyle.borderLeftColor !== acceptedStyle.borderLeftColor,
            nameDiffers: nameColour(refused) !== nameColour(accepted),
            reasonStandsOut: getComputedStyle(reason).color !== getComputedStyle(document.body).color,
            reasonBelow: below.top >= row.bottom - 1 && below.top - row.bottom < 20 && below.height > 0,
        };
    });
}
